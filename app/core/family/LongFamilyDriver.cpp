/*
 * Carries out the family-driver steps over c_.link with the long-transaction helpers. Each step
 * pulls its data from the store and the model from c_.state and passes them to a SendLong call.
 * ResetCurrent sends macros, key map and locks again between pauses. ResetAll relies on the
 * keyboard's factory reset and only moves the window. PollKeyboard turns a reported device change
 * into profile and light-mode changes.
 */
#include "app/core/family/LongFamilyDriver.h"

#include <string>

#include "app/core/StoredSettings.h"
#include "app/device/Diagnostics.h"
#include "app/device/ModelTraits.h"
#include "app/device/sync/LongTransactions.h"

namespace vekora {

std::optional<int> LongFamilyDriver::SelectProfile(int profile) {
    return SelectLongProfile(c_.link, profile);
}

void LongFamilyDriver::SendKeyMap(int profile) {
    SendLongKeyMap(c_.link, c_.state.model, StoredAssignments(c_.db, profile),
                   StoredMacroDefinitions(c_.db));
}

void LongFamilyDriver::SendLightMode(int, int lightMode) {
    SendLongLightMode(c_.link, lightMode);
}

void LongFamilyDriver::SendUserLight(int, int slot, int lightId) {
    // Slots are 1-based here and 0-based for the transaction, so slot 1 goes out as 0.
    SendLongUserLight(c_.link, c_.state.model, slot - 1, StoredKeyColours(c_.db, lightId));
}

void LongFamilyDriver::SendLocks(int, GameModeSwitches locks) {
    SendLongGameMode(c_.link, locks);
}

void LongFamilyDriver::SendMacros(int) {
    // Dropped macros lead only to a diagnostic. Nothing else reacts to them, and the macros that
    // fit stay sent.
    const auto area = SendLongMacros(c_.link, StoredMacros(c_.db));
    if (area.macrosLeftOut > 0) {
        ReportDiagnostic(std::to_string(area.macrosLeftOut) +
                         " macro(s) at the end of the list do not fit into the keyboard's "
                         "4000-byte macro area and were not sent");
    }
}

void LongFamilyDriver::ResetCurrent(ResetHost& host, int profile) {
    host.ShowProfile(profile);
    host.Pause(kResetStepPauseMs);
    host.LoadProfile(profile);
    host.Pause(kResetStepPauseMs);
    // Here the macros go before the key map and bypass SendMacros, so no leftover diagnostic is
    // reported.
    SendLongMacros(c_.link, StoredMacros(c_.db));
    host.Pause(kResetStepPauseMs);
    SendKeyMap(profile);
    host.Pause(kResetStepPauseMs);
    SendLocks(profile, StoredSwitches(c_.db, profile));
    host.Pause(kResetStepPauseMs);
    host.SetLightMode(profile, kResetLightMode);
    SendLongLightMode(c_.link, kResetLightMode);
    host.ResumeMusic();
}

void LongFamilyDriver::ResetAll(ResetHost& host) {
    // The factory reset is sent first, and the longer factory-reset pause follows before the
    // window is touched.
    SendLongFactoryReset(c_.link);
    host.Pause(kFactoryResetPauseMs);
    host.Pause(kResetStepPauseMs);
    // The factory reset already set the keyboard's light (also on model 6, which otherwise
    // takes its light mode by the short transaction): only the window follows.
    host.ShowProfile(1);
    // Four step pauses follow with no uploads between them, because the keyboard's state came from
    // the factory reset.
    for (int i = 0; i < 4; ++i) {
        host.Pause(kResetStepPauseMs);
    }
    host.SetLightMode(1, kResetLightMode);
}

void LongFamilyDriver::SendMusicFrame(std::span<const KeyLight> keys) {
    SendLongMusicFrame(c_.link, c_.state.model, keys);
}

KeyboardChange LongFamilyDriver::PollKeyboard(int profile, int, bool) {
    KeyboardChange change;
    if (const auto reported = PollLongDeviceChange(c_.link)) {
        // A reported profile is taken only if it is valid and differs from the shown one.
        if (IsValidProfile(reported->profile) && reported->profile != profile) {
            change.profile = reported->profile;
        }
        // A reported light mode of 0 counts as no light-mode change.
        if (reported->lightMode != 0) {
            change.lightMode = reported->lightMode;
        }
    }
    return change;
}

}  // namespace vekora
