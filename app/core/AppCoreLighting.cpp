// The application core's user-light operations: the list, colouring keys and the keyboard's
// custom slots.
#include <map>

#include "app/core/AppCore.h"
#include "app/core/AppCoreParts.h"
#include "app/store/ConfigKeys.h"

namespace vekora {

bool AppCore::RefuseLightingEdit() {
    if (TraitsOf(state_.model).lightingReadOnlyInProfileE && state_.profile == kReadOnlyProfile) {
        view_.ShowMessage(kNotModifiableTextId);
        return true;
    }
    return false;
}

void AppCore::ShowUserLightTab() {
    state_.page = kLightingPage;
    state_.colourPreview = false;
    ShowSelectedUserLight();
}

void AppCore::ShowSelectedUserLight() {
    keyboard_.ClearColours();
    view_.ClearKeyColours();
    if (const auto light = parts_->lights.Selected()) {
        const std::vector<KeyLight> layout = UserLightList::StoredLayout(db_, light->lightId);
        for (const KeyLight& k : layout) {
            keyboard_.SetColour(k.keyCode, k.colour);
        }
        view_.SetKeyColours(layout);
    }
    view_.RedrawKeyboard();
}

StoreResult AppCore::SetCustomSlot(int slot) {
    const StoreResult stored = parts_->settings().StoreSlot(state_.model, slot);
    if (stored.ok()) {
        state_.customSlot = slot;
    }
    return stored;
}

Outcome AppCore::SelectUserLight(int index) {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    parts_->lights.Select(index);
    PublishUserLights();
    ShowSelectedUserLight();
    return {};
}

Outcome AppCore::AddUserLight(const std::wstring& name) {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    if (const StoreResult added = parts_->lights.Add(db_, name); !added.ok()) {
        return NotSaved(added);
    }
    PublishUserLights();
    ShowSelectedUserLight();
    return {};
}

Outcome AppCore::DeleteUserLight(int index) {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    StoreResult failure;
    switch (parts_->lights.Delete(db_, index, &failure)) {
        case UserLightDelete::KeepOne:
            view_.ShowMessage(kKeepOneLightTextId);
            return Outcome::Refused();
        case UserLightDelete::Failed:
            return failure.error() == StoreError::Invalid ? Outcome::Invalid() : NotSaved(failure);
        case UserLightDelete::Deleted:
            break;
    }
    PublishUserLights();
    ShowSelectedUserLight();
    return {};
}

Outcome AppCore::RenameUserLight(int index, const std::wstring& name) {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    const StoreResult renamed = parts_->lights.Rename(db_, index, name);
    // Also without a change: the list shows the stored name again.
    PublishUserLights();
    if (renamed.ok()) {
        return {};
    }
    return renamed.error() == StoreError::Invalid ? Outcome::Invalid() : NotSaved(renamed);
}

namespace {

// Every key of the view with the colour `layout` gives it, then `paints` applied.
std::vector<KeyLight> MergedLayout(const KeyboardModel& keyboard,
                                   const std::vector<KeyLight>& layout,
                                   const std::vector<KeyLight>& paints) {
    std::map<int, std::uint32_t> colours;
    for (const KeyLight& k : layout) {
        colours[k.keyCode] = k.colour;
    }
    for (const KeyLight& k : paints) {
        colours[k.keyCode] = k.colour;
    }
    std::vector<KeyLight> out;
    for (int code : keyboard.Keys()) {
        const auto it = colours.find(code);
        out.push_back(KeyLight{code, it == colours.end() ? 0u : it->second});
    }
    return out;
}

}  // namespace

Outcome AppCore::ColourKeys(const std::vector<KeyLight>& keys) {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    const auto light = parts_->lights.Selected();
    if (!light) {
        return Outcome::Invalid();
    }
    // The stored layout is the base, not what the view happens to show (the live preview
    // may have painted it): one row per key of the view, as the user light is kept.
    const std::vector<KeyLight> layout =
        MergedLayout(keyboard_, UserLightList::StoredLayout(db_, light->lightId), keys);
    return PaintSelectedUserLight(layout);
}

Outcome AppCore::RepaintUserLight(const std::vector<KeyLight>& keys) {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    if (!parts_->lights.Selected()) {
        return Outcome::Invalid();
    }
    return PaintSelectedUserLight(MergedLayout(keyboard_, {}, keys));
}

Outcome AppCore::PaintSelectedUserLight(const std::vector<KeyLight>& layout) {
    FlowLock lock(*this);
    const int lightId = parts_->lights.Selected()->lightId;
    const StoreResult stored = UserLightList::StoreLayout(db_, lightId, layout);
    if (!stored.ok()) {
        // The view goes back to the stored layout; the keyboard keeps what it shows.
        ShowSelectedUserLight();
        return NotSaved(stored);
    }
    keyboard_.ClearColours();
    for (const KeyLight& k : layout) {
        keyboard_.SetColour(k.keyCode, k.colour);
    }
    view_.SetKeyColours(layout);
    view_.RedrawKeyboard();
    const StoreResult shown = SendSelectedUserLight(state_.customSlot);
    PublishUserLights();
    return shown.ok() ? Sent({}) : NotSaved(shown);
}

Outcome AppCore::ShowUserLightOnKeyboard() {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    if (!parts_->lights.Selected()) {
        return Outcome::Invalid();
    }
    FlowLock lock(*this);
    const StoreResult shown = SendSelectedUserLight(state_.customSlot);
    PublishUserLights();
    ShowSelectedUserLight();
    return shown.ok() ? Sent({}) : NotSaved(shown);
}

StoreResult AppCore::SendSelectedUserLight(int slot) {
    const int lightId = parts_->lights.Selected()->lightId;
    // The keyboard shows the slot's layout from now on: the current effect is the custom
    // layout (kept for the profile, so that loading it again shows the layout again), and the
    // slot is recorded as holding this user light, as the list's check marks tell. Both are
    // stored first: a keyboard showing a layout the store does not record as current would
    // go back to the old effect at the next profile load.
    const int custom = TraitsOf(state_.model).customLayoutEffect;
    StoreResult stored = db_.SetConfigInt(state_.profile, kLightModeKey, custom);
    if (stored.ok()) {
        stored = db_.SetConfigInt(slot, kUserLightKey, lightId);
    }
    parts_->lights.RefreshCheckMarks(db_);
    if (!stored.ok()) {
        // Still the effect the store holds (the first write may have gone through).
        std::string mode;
        if (db_.GetConfig(state_.profile, kLightModeKey, mode)) {
            state_.lightMode = db_.GetConfigInt(state_.profile, kLightModeKey);
        }
        view_.SelectEffect(state_.lightMode);
        return stored;
    }
    state_.lightMode = custom;
    FamilyDriver& driver = parts_->sync.Driver();
    driver.SendUserLight(state_.profile, slot, lightId);
    view_.SelectEffect(custom);
    driver.ShowCustomLayout(state_.profile, slot);
    return stored;
}

Outcome AppCore::SaveUserLightToSlot(int slot) {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    if (slot < 1 || slot > 5) {
        return Outcome::Invalid();
    }
    FlowLock lock(*this);
    // Two writes, the current slot (settings) and the light in it (database): the first is
    // undone when the second fails, so the operation is stored whole or not at all.
    const int previousSlot = state_.customSlot;
    if (slot != previousSlot) {
        if (const StoreResult current = SetCustomSlot(slot); !current.ok()) {
            return NotSaved(current);
        }
    }
    const auto light = parts_->lights.Selected();
    if (!light) {
        // Without a selection only the current slot changes.
        return {};
    }
    const StoreResult stored = parts_->lights.SaveToSlot(db_, slot);
    PublishUserLights();
    if (!stored.ok()) {
        if (slot != previousSlot) {
            SetCustomSlot(previousSlot);
        }
        return NotSaved(stored);
    }
    parts_->sync.Driver().SendUserLight(state_.profile, slot, light->lightId);
    return Sent({});
}

}  // namespace vekora
