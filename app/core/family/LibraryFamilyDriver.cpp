/*
 * Carries out the family-driver steps by handing them to uploads_. Each step reads its data from
 * the store through c_.db and the model from c_.state, then makes one upload call. SelectProfile
 * tells the keyboard but gives callers no profile back. Both reset flows put kResetStepPauseMs
 * pauses between host steps and uploads, so the window and the keyboard change in a fixed order.
 * PollKeyboard reads the keyboard's profile only while the window is shown.
 */
#include "app/core/family/LibraryFamilyDriver.h"

#include "app/core/StoredSettings.h"
#include "app/device/ModelTraits.h"

namespace vekora {

std::optional<int> LibraryFamilyDriver::SelectProfile(int profile) {
    uploads_.SelectProfile(profile);
    // Always empty: the selection is pushed to the keyboard and nothing is reported back to the
    // caller.
    return std::nullopt;
}

void LibraryFamilyDriver::SendKeyMap(int profile) {
    // The upload takes the stored macro definitions together with the profile's assignments.
    uploads_.UploadKeyMap(c_.state.model, profile, StoredAssignments(c_.db, profile),
                          StoredMacroDefinitions(c_.db));
}

// The profile argument is unused because the light mode is sent without one.
void LibraryFamilyDriver::SendLightMode(int, int lightMode) {
    uploads_.SendLightMode(lightMode);
}

void LibraryFamilyDriver::SendUserLight(int profile, int slot, int lightId) {
    uploads_.UploadUserLight(c_.state.model, profile, slot, StoredKeyColours(c_.db, lightId));
}

void LibraryFamilyDriver::ShowCustomLayout(int, int) {
    // The model's custom-layout effect is sent as a light mode to show the layout. Profile and
    // slot are not passed on.
    uploads_.SendLightMode(TraitsOf(c_.state.model).customLayoutEffect);
}

void LibraryFamilyDriver::SendLocks(int, GameModeSwitches locks) {
    uploads_.SendGameMode(locks.windowsKey, locks.altTab, locks.altF4);
}

void LibraryFamilyDriver::SendMacros(int profile) {
    uploads_.UploadMacros(profile, StoredMacros(c_.db));
}

void LibraryFamilyDriver::ResetCurrent(ResetHost& host, int profile) {
    host.ShowProfile(profile);
    host.Pause(kResetStepPauseMs);
    host.LoadProfile(profile);
    host.Pause(kResetStepPauseMs);
    // Key map, macros and locks are each read from the store only after LoadProfile has run.
    SendKeyMap(profile);
    host.Pause(kResetStepPauseMs);
    SendMacros(profile);
    host.Pause(kResetStepPauseMs);
    SendLocks(profile, StoredSwitches(c_.db, profile));
    host.Pause(kResetStepPauseMs);
    // The reset light mode is set in the window's state and then on the keyboard.
    host.SetLightMode(profile, kResetLightMode);
    uploads_.SendLightMode(kResetLightMode);
    // Only ResetCurrent resumes music. ResetAll ends without this call.
    host.ResumeMusic();
}

void LibraryFamilyDriver::ResetAll(ResetHost& host) {
    // ResetAll starts with the longer factory-reset pause before any upload.
    host.Pause(kFactoryResetPauseMs);
    uploads_.ClearUserLights();
    host.Pause(kResetStepPauseMs);
    host.ShowProfile(1);
    host.Pause(kResetStepPauseMs);
    // These keyboards have no factory reset: profile A is selected on the keyboard too, or
    // the next synchronisation would bring back the profile it still had.
    uploads_.SelectProfile(1);
    host.Pause(kResetStepPauseMs);
    // The model's default key maps are uploaded here, not stored assignments.
    uploads_.UploadDefaultKeyMaps(c_.state.model);
    host.Pause(kResetStepPauseMs);
    SendMacros(1);
    host.Pause(kResetStepPauseMs);
    SendLocks(1, StoredSwitches(c_.db, 1));
    host.Pause(kResetStepPauseMs);
    host.SetLightMode(1, kResetLightMode);
    uploads_.SendLightMode(kResetLightMode);
}

void LibraryFamilyDriver::SendMusicFrame(std::span<const KeyLight> keys) {
    uploads_.SendMusicFrame(c_.state.model, keys);
}

KeyboardChange LibraryFamilyDriver::PollKeyboard(int profile, int, bool windowShown) {
    KeyboardChange change;
    // Only while the window is shown and not minimised, as the keyboard's table is read
    // through the library each time.
    if (windowShown) {
        const auto reported = uploads_.ReadProfile();
        // A reading becomes a change only if it is valid and differs from the shown profile. For
        // example, reading profile 2 while 2 is shown leaves change.profile empty.
        if (reported && IsValidProfile(*reported) && *reported != profile) {
            change.profile = reported;
        }
    }
    return change;
}

}  // namespace vekora
