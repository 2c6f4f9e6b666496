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

void AppCore::SetCustomSlot(int slot) {
    state_.customSlot = slot;
    parts_->settings().StoreSlot(state_.model, slot);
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
    if (!parts_->lights.Add(db_, name)) {
        return Outcome::NotStored();
    }
    PublishUserLights();
    ShowSelectedUserLight();
    return {};
}

Outcome AppCore::DeleteUserLight(int index) {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    switch (parts_->lights.Delete(db_, index)) {
        case UserLightDelete::KeepOne:
            view_.ShowMessage(kKeepOneLightTextId);
            return Outcome::Refused();
        case UserLightDelete::Failed:
            return index >= 0 && index < static_cast<int>(parts_->lights.Items().size())
                       ? Outcome::NotStored()
                       : Outcome::Invalid();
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
    const bool renamed = parts_->lights.Rename(db_, index, name);
    // Also without a change: the list shows the stored name again.
    PublishUserLights();
    if (renamed) {
        return {};
    }
    return name.empty() || index < 0 || index >= static_cast<int>(parts_->lights.Items().size())
               ? Outcome::Invalid()
               : Outcome::NotStored();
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
    const bool stored = UserLightList::StoreLayout(db_, lightId, layout);
    keyboard_.ClearColours();
    for (const KeyLight& k : layout) {
        keyboard_.SetColour(k.keyCode, k.colour);
    }
    view_.SetKeyColours(layout);
    view_.RedrawKeyboard();
    SendSelectedUserLight(state_.customSlot);
    PublishUserLights();
    return stored ? Sent({}) : Outcome::NotStored();
}

Outcome AppCore::ShowUserLightOnKeyboard() {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    if (!parts_->lights.Selected()) {
        return Outcome::Invalid();
    }
    FlowLock lock(*this);
    SendSelectedUserLight(state_.customSlot);
    PublishUserLights();
    ShowSelectedUserLight();
    return Sent({});
}

void AppCore::SendSelectedUserLight(int slot) {
    const int lightId = parts_->lights.Selected()->lightId;
    FamilyDriver& driver = parts_->sync.Driver();
    driver.SendUserLight(state_.profile, slot, lightId);
    // The keyboard shows the slot's layout from now on: the current effect is the custom
    // layout (kept for the profile, so that loading it again shows the layout again), and the
    // slot is recorded as holding this user light, as the list's check marks tell.
    const int custom = TraitsOf(state_.model).customLayoutEffect;
    state_.lightMode = custom;
    db_.SetConfigInt(state_.profile, kLightModeKey, custom);
    db_.SetConfigInt(slot, kUserLightKey, lightId);
    view_.SelectEffect(custom);
    driver.ShowCustomLayout(state_.profile, slot);
    parts_->lights.RefreshCheckMarks(db_);
}

Outcome AppCore::SaveUserLightToSlot(int slot) {
    if (RefuseLightingEdit()) {
        return Outcome::Refused();
    }
    if (slot < 1 || slot > 5) {
        return Outcome::Invalid();
    }
    FlowLock lock(*this);
    SetCustomSlot(slot);
    const auto light = parts_->lights.Selected();
    if (!light) {
        // Without a selection only the current slot changes.
        return {};
    }
    const bool stored = parts_->lights.SaveToSlot(db_, slot);
    parts_->sync.Driver().SendUserLight(state_.profile, slot, light->lightId);
    PublishUserLights();
    return stored ? Sent({}) : Outcome::NotStored();
}

}  // namespace vekora
