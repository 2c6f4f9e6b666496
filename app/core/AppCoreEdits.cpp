// The application core's operations on keys, effects, locks, macros and the two resets.
#include "app/core/AppCore.h"
#include "app/core/AppCoreParts.h"
#include "app/features/keys/KeyAssignments.h"
#include "app/store/ConfigKeys.h"

namespace vekora {
namespace {

std::string_view LockKey(LockKind lock) {
    switch (lock) {
        case LockKind::WindowsKey:
            return kDisableWinKey;
        case LockKind::AltTab:
            return kDisableAltTabKey;
        case LockKind::AltF4:
            return kDisableAltF4Key;
    }
    return kDisableWinKey;
}

}  // namespace

// ---- Keys -----------------------------------------------------------------------------------

Outcome AppCore::AssignKey(int keyCode, KeyAssignment assignment) {
    if (state_.profile == kReadOnlyProfile) {
        view_.ShowMessage(kNotModifiableTextId);
        return Outcome::Refused();
    }
    FlowLock lock(*this);
    assignment.profile = state_.profile;
    assignment.key_code = keyCode;
    db_.SaveKeyAssignment(assignment);
    keyboard_.SetLabel(keyCode, assignment.macro_desc);
    view_.SetKeyLabel(keyCode, assignment.macro_desc);
    view_.RedrawKeyboard();
    parts_->sync.Driver().SendKeyMap(state_.profile);
    // "Set Successful!" only where a keyboard took the key map; without one the change waits
    // in the store, and the user is told so rather than told it was set.
    view_.ShowMessage(state_.connected ? kSetSuccessfulTextId : kSavedNotSentTextId);
    return Sent({});
}

Outcome AppCore::AssignMacro(int keyCode, int macroId) {
    MacroDefinition macro{};
    if (macroId <= 0 || !db_.GetMacro(macroId, macro)) {
        return Outcome::Invalid();
    }
    return AssignKey(keyCode, MakeMacroAssignment(macro));
}

// ---- Effects and locks ----------------------------------------------------------------------

Outcome AppCore::ChooseEffect(int effectId) {
    FlowLock lock(*this);
    state_.lightMode = effectId;
    const bool stored = db_.SetConfigInt(state_.profile, kLightModeKey, effectId);
    view_.SelectEffect(effectId);
    parts_->sync.Driver().SendLightMode(state_.profile, effectId);
    return stored ? Sent({}) : Outcome::NotStored();
}

void AppCore::ShowEffectTab() {
    FlowLock lock(*this);
    state_.page = kLightingPage;
    state_.colourPreview = true;
    keyboard_.ClearColours();
    view_.ClearKeyColours();
    view_.RedrawKeyboard();
    std::string value;
    if (!db_.GetConfig(state_.profile, kLightModeKey, value)) {
        view_.SelectEffect(std::nullopt);
        return;
    }
    state_.lightMode = db_.GetConfigInt(state_.profile, kLightModeKey);
    view_.SelectEffect(state_.lightMode);
    parts_->sync.Driver().SendShownEffect(state_.profile, state_.lightMode);
}

Outcome AppCore::SetLock(LockKind which, bool on) {
    FlowLock lock(*this);
    const bool stored = db_.SetConfigInt(state_.profile, LockKey(which), on ? 1 : 0);
    state_.locks = StoredSwitches(db_, state_.profile);
    view_.ShowLocks(state_.locks);
    parts_->sync.Driver().SendLocks(state_.profile, state_.locks);
    return stored ? Sent({}) : Outcome::NotStored();
}

// ---- Macros ---------------------------------------------------------------------------------

Outcome AppCore::SaveMacro(MacroDraft& draft) {
    FlowLock lock(*this);
    const MacroSaveResult result = StoreMacroDraft(db_, draft);
    if (result == MacroSaveResult::NameEmpty) {
        view_.ShowMessage(kMacroNameEmptyTextId);
        return Outcome::Refused();
    }
    // The keyboard gets what the store holds, also after a failed write.
    parts_->sync.Driver().SendMacros(state_.profile);
    PublishMacros();
    return result == MacroSaveResult::Saved ? Sent({}) : Outcome::NotStored();
}

Outcome AppCore::DeleteMacro(int macroId) {
    MacroDefinition macro{};
    if (macroId <= 0 || !db_.GetMacro(macroId, macro)) {
        return Outcome::Invalid();
    }
    FlowLock lock(*this);
    const bool stored = db_.DeleteMacro(macroId);
    parts_->sync.Driver().SendMacros(state_.profile);
    PublishMacros();
    return stored ? Sent({}) : Outcome::NotStored();
}

// ---- Resets ---------------------------------------------------------------------------------

Outcome AppCore::ResetCurrentProfile() {
    FlowLock lock(*this);
    if (!parts_->sync.ResetCurrentProfile()) {
        return Outcome::NoKeyboard();
    }
    parts_->lights.RefreshCheckMarks(db_);
    PublishUserLights();
    PublishMacros();
    return Sent({});
}

Outcome AppCore::ResetAllProfiles() {
    FlowLock lock(*this);
    if (!parts_->sync.ResetAllProfiles()) {
        return Outcome::NoKeyboard();
    }
    // Every user light is gone: the list starts again with "Light 1".
    parts_->lights.Load(db_);
    PublishUserLights();
    PublishMacros();
    return Sent({});
}

}  // namespace vekora
