#include "app/core/family/ShortFamilyDriver.h"

#include "app/core/StoredSettings.h"
#include "app/device/Diagnostics.h"
#include "app/device/ModelTraits.h"
#include "app/device/protocol/ShortAreas.h"
#include "app/device/sync/ShortTransactions.h"
#include "app/store/ConfigKeys.h"

namespace vekora {
namespace {

const char* FitText(ShortMacroFit fit) {
    switch (fit) {
        case ShortMacroFit::SizeRuleExceeded:
            return "the macros exceed the keyboard's macro memory (4 x events + 8 x macros > 2500)";
        case ShortMacroFit::TooManyMacros:
            return "more than 100 macros are stored";
        case ShortMacroFit::AreaTooLong:
            return "the macro area with its inserted delays would pass 3200 bytes";
        case ShortMacroFit::Fits:
            break;
    }
    return "";
}

}  // namespace

bool ShortFamilyDriver::HasColourArea() const {
    return TraitsOf(c_.state.model).shortColourArea;
}

std::optional<int> ShortFamilyDriver::SelectProfile(int) {
    // These keyboards learn the profile from the uploads that follow.
    return std::nullopt;
}

void ShortFamilyDriver::SendProfile(int profile, int lightMode, GameModeSwitches locks) {
    SendKeyMap(profile);
    SendLightMode(profile, lightMode);
    SendLocks(profile, locks);
}

void ShortFamilyDriver::SendShownEffect(int profile, int lightMode) {
    SendLightMode(profile, lightMode);
}

void ShortFamilyDriver::SendKeyMap(int profile) {
    SendShortKeyMap(c_.link, profile,
                    BuildShortKeyMapArea(StoredAssignments(c_.db, profile),
                                         StoredMacroDefinitions(c_.db), c_.state.revisionFlag));
}

void ShortFamilyDriver::SendLightMode(int profile, int lightMode) {
    SendShortLightMode(c_.link, profile, lightMode);
}

void ShortFamilyDriver::SendUserLight(int, int slot, int lightId) {
    SendShortUserLight(c_.link, slot,
                       BuildShortColourArea(c_.state.model, c_.state.revisionFlag,
                                            StoredKeyColours(c_.db, lightId)));
}

void ShortFamilyDriver::ShowCustomLayout(int profile, int) {
    // The keyboard shows the user light it received last while its light mode is the
    // custom-layout value.
    SendShortLightMode(c_.link, profile, TraitsOf(c_.state.model).customLayoutEffect);
}

void ShortFamilyDriver::SendLocks(int profile, GameModeSwitches locks) {
    SendShortGameMode(c_.link, profile, locks);
}

void ShortFamilyDriver::SendMacros(int) {
    const auto fit = SendShortMacros(c_.link, StoredMacros(c_.db));
    if (fit != ShortMacroFit::Fits) {
        ReportDiagnostic(std::string("macros not sent to the keyboard: ") + FitText(fit));
    }
}

void ShortFamilyDriver::ResetCurrent(ResetHost& host, int profile) {
    host.SetLightMode(profile, kShortResetLightMode);
    // The profile load sends the emptied key map too, so that the keyboard does not keep the
    // old assignments while the window shows the defaults.
    host.LoadProfile(profile);
}

void ShortFamilyDriver::ResetAll(ResetHost& host) {
    for (int p = 1; p <= kProfileCount; ++p) {
        host.SetLightMode(p, kShortResetLightMode);
    }
    ClearShortUserLights(c_.link);
    // These keyboards have no factory reset command: the other profiles' emptied key maps and
    // the empty macro area are sent so the keyboard matches the store; profile 1's key map
    // comes with its profile load.
    SendShortMacros(c_.link, {});
    for (int p = 2; p <= kProfileCount; ++p) {
        SendKeyMap(p);
    }
    host.LoadProfile(1);
}

std::optional<std::vector<KeyLight>> ShortFamilyDriver::ReadPreview(std::span<const int> viewKeys) {
    if (!HasColourArea()) {
        return std::nullopt;
    }
    return ReadShortKeyColours(c_.link, c_.state.model, c_.state.revisionFlag, viewKeys);
}

void ShortFamilyDriver::SendMusicFrame(std::span<const KeyLight> keys) {
    if (HasColourArea()) {
        SendShortMusicFrame(c_.link,
                            BuildShortMusicFrame(c_.state.model, c_.state.revisionFlag, keys));
    }
}

KeyboardChange ShortFamilyDriver::PollKeyboard(int profile, int, bool) {
    return KeyboardChange{QueryShortProfile(c_.link, profile), std::nullopt};
}

void ShortFamilyDriver::EndPoll() {
    SendShortCommit(c_.link);
}

}  // namespace vekora
