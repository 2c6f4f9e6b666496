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
    const StoreValue<int> stored = db_.SaveKeyAssignment(assignment);
    if (!stored.ok()) {
        // The key keeps its stored function, its label and, on the keyboard, its old map.
        return NotSaved(stored.result());
    }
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
    if (macroId <= 0) {
        return Outcome::Invalid();
    }
    if (const StoreResult found = db_.GetMacro(macroId, macro); !found.ok()) {
        // No such macro is nothing to assign; a store that cannot be read is a change that
        // cannot be made.
        return found.error() == StoreError::NotFound ? Outcome::Invalid() : NotSaved(found);
    }
    return AssignKey(keyCode, MakeMacroAssignment(macro));
}

// ---- Effects and locks ----------------------------------------------------------------------

Outcome AppCore::ChooseEffect(int effectId) {
    FlowLock lock(*this);
    const StoreResult stored = db_.SetConfigInt(state_.profile, kLightModeKey, effectId);
    if (!stored.ok()) {
        // The list shows the effect still current, and the keyboard keeps it.
        view_.SelectEffect(state_.lightMode);
        return NotSaved(stored);
    }
    state_.lightMode = effectId;
    view_.SelectEffect(effectId);
    parts_->sync.Driver().SendLightMode(state_.profile, effectId);
    return Sent({});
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
    const StoreResult stored = db_.SetConfigInt(state_.profile, LockKey(which), on ? 1 : 0);
    // The switches show what the store holds, changed or not.
    state_.locks = StoredSwitches(db_, state_.profile);
    view_.ShowLocks(state_.locks);
    if (!stored.ok()) {
        return NotSaved(stored);
    }
    parts_->sync.Driver().SendLocks(state_.profile, state_.locks);
    return Sent({});
}

// ---- Macros ---------------------------------------------------------------------------------

Outcome AppCore::SaveMacro(MacroDraft& draft) {
    FlowLock lock(*this);
    StoreResult failure;
    const MacroSaveResult result = StoreMacroDraft(db_, draft, &failure);
    if (result == MacroSaveResult::NameEmpty) {
        view_.ShowMessage(kMacroNameEmptyTextId);
        return Outcome::Refused();
    }
    PublishMacros();
    if (result != MacroSaveResult::Saved) {
        // Nothing of the draft was stored, so the keyboard already holds what the store does.
        return NotSaved(failure);
    }
    parts_->sync.Driver().SendMacros(state_.profile);
    return Sent({});
}

Outcome AppCore::DeleteMacro(int macroId) {
    MacroDefinition macro{};
    if (macroId <= 0) {
        return Outcome::Invalid();
    }
    if (const StoreResult found = db_.GetMacro(macroId, macro); !found.ok()) {
        return found.error() == StoreError::NotFound ? Outcome::Invalid() : NotSaved(found);
    }
    FlowLock lock(*this);
    const StoreResult stored = db_.DeleteMacro(macroId);
    PublishMacros();
    if (!stored.ok()) {
        return NotSaved(stored);
    }
    parts_->sync.Driver().SendMacros(state_.profile);
    return Sent({});
}

// ---- Resets ---------------------------------------------------------------------------------

Outcome AppCore::ResetCurrentProfile() {
    FlowLock lock(*this);
    parts_->sync.TakeStoreFailure();
    StoreResult failure;
    switch (parts_->sync.ResetCurrentProfile(failure)) {
        case DeviceSync::Reset::NoKeyboard:
            return Outcome::NoKeyboard();
        case DeviceSync::Reset::NotStored:
            return NotSaved(failure);
        case DeviceSync::Reset::Done:
            break;
    }
    parts_->lights.RefreshCheckMarks(db_);
    PublishUserLights();
    PublishMacros();
    return WithFlowWrites(Sent({}));
}

Outcome AppCore::ResetAllProfiles() {
    FlowLock lock(*this);
    parts_->sync.TakeStoreFailure();
    StoreResult failure;
    switch (parts_->sync.ResetAllProfiles(failure)) {
        case DeviceSync::Reset::NoKeyboard:
            return Outcome::NoKeyboard();
        case DeviceSync::Reset::NotStored:
            return NotSaved(failure);
        case DeviceSync::Reset::Done:
            break;
    }
    // Every user light is gone: the list starts again with "Light 1".
    if (const StoreResult lights = parts_->lights.Load(db_); !lights.ok()) {
        ReportDiagnostic("the user lights are not available: " + lights.reason());
    }
    PublishUserLights();
    PublishMacros();
    return WithFlowWrites(Sent({}));
}

}  // namespace vekora
