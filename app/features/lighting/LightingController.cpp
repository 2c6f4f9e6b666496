/*
 * Drives the lighting page, which covers the built-in effect of each profile and a list of user
 * lights (per-key colour layouts). The user lights are held in lights_ together with the index
 * selected_, where -1 means none. Every change to the list or the selection is written to the
 * database and pushed to the view, either directly or through RefreshCheckMarks, which checks each
 * light saved in any of slots 1 to 5. Most edits first go through RefuseReadOnlyEdit. Uploads go
 * through DeviceUploads with the family that fits the model.
 */
#include "app/features/lighting/LightingController.h"

#include <set>

#include "app/features/lighting/EffectList.h"
#include "app/store/NumberText.h"

namespace vekora {
namespace {

// These model groups decide which upload path, and which read-only rule, applies.
bool IsShortReportModel(DeviceModel m) {
    return m == DeviceModel::K61 || m == DeviceModel::K68 || m == DeviceModel::K61SingleLight;
}

bool IsLongReportModel(DeviceModel m) {
    return m == DeviceModel::K61SE || m == DeviceModel::K87SingleLight;
}

bool IsLibraryModel(DeviceModel m) {
    return m == DeviceModel::K87Rgb || m == DeviceModel::K98Rgb;
}

// Example: number 3 gives the light-name text followed by " 3".
std::wstring NumberedLightName(const TextLookup& text, int number) {
    return text(kLightNameTextId) + L" " + std::to_wstring(number);
}

}  // namespace

LightingController::LightingController(FeatureSession& session, ConfigDatabase& db, AppView& view,
                                       DeviceUploads& uploads, KeyFunctions& keys, TextLookup text)
    : session_(session),
      db_(db),
      view_(view),
      uploads_(uploads),
      keys_(keys),
      text_(std::move(text)) {}

// The refusal applies only to long-report models on kReadOnlyProfile. Other models may edit even
// on that profile.
bool LightingController::RefuseReadOnlyEdit() {
    if (IsLongReportModel(session_.model) && session_.profile == kReadOnlyProfile) {
        view_.ShowMessage(kNotModifiableTextId);
        return true;
    }
    return false;
}

// ---- Built-in effects ----

void LightingController::ShowEffectList() {
    // This builds the same items as EffectListItems, but with the controller's own text_.
    std::vector<EffectListItem> items;
    for (const EffectEntry& e : EffectListForModel(session_.model)) {
        items.push_back(EffectListItem{e.effectId, text_(e.textId), std::string(e.icon)});
    }
    view_.ShowEffectList(items);
}

void LightingController::ChooseEffect(int effectId) {
    // The session value is set so that OnLanguageChanged can reselect it. The effect is always
    // stored, but it is uploaded only while connected.
    session_.currentEffect = effectId;
    db_.SetConfigInt(session_.profile, kLightModeKey, effectId);
    if (session_.connected) {
        uploads_.UploadEffect(DefaultUploadFamily(session_.model), session_.profile, effectId);
    }
}

void LightingController::ShowProfileEffect(int profile) {
    std::string value;
    // When no light mode is stored, the selection is cleared and nothing is uploaded.
    if (!db_.GetConfig(profile, kLightModeKey, value)) {
        view_.SelectEffect(std::nullopt);
        return;
    }
    const int effect = ParseLenientInt(value);
    session_.currentEffect = effect;
    view_.SelectEffect(effect);
    // Here only short-report models are sent the stored effect.
    if (IsShortReportModel(session_.model)) {
        uploads_.UploadEffect(UploadFamily::ShortReports, profile, effect);
    }
}

void LightingController::LoadProfileLighting(int profile) {
    if (IsLongReportModel(session_.model)) {
        // The keyboard reports the light mode as it was written into its light block (as the
        // synchronisation reads it too), so it is stored unchanged.
        if (const auto effectByte =
                uploads_.SelectProfileOnDevice(UploadFamily::LongReports, profile)) {
            db_.SetConfigInt(profile, kLightModeKey, *effectByte);
        }
    } else if (IsLibraryModel(session_.model)) {
        uploads_.SelectProfileOnDevice(UploadFamily::DeviceLibrary, profile);
    }
    // Key labels, the effect and the check marks are then refreshed in this order for the new
    // profile.
    keys_.RefreshLabels(profile);
    ShowProfileEffect(profile);
    RefreshCheckMarks();
}

// ---- User lights ----

void LightingController::PushUserLights() {
    view_.ShowUserLights(lights_, selected_);
}

std::optional<UserLightListItem> LightingController::SelectedUserLight() const {
    // Any index outside the list, including -1, means no light is selected.
    if (selected_ < 0 || selected_ >= static_cast<int>(lights_.size())) {
        return std::nullopt;
    }
    return lights_[static_cast<size_t>(selected_)];
}

void LightingController::AppendUserLight(int lightId, const std::wstring& name) {
    // The new light is added unchecked and the selection is left as it was. RefreshCheckMarks then
    // sets the check and pushes the list.
    lights_.push_back(UserLightListItem{lightId, name, std::string(kUserLightIcon), false});
    RefreshCheckMarks();
}

void LightingController::LoadUserLights() {
    lights_.clear();
    // Loading resets the selection, so a light is selected afterwards only when one had to be
    // created.
    selected_ = -1;
    std::vector<UserLight> stored;
    db_.LoadUserLights(stored);
    for (const UserLight& light : stored) {
        lights_.push_back(
            UserLightListItem{light.light_id, light.name, std::string(kUserLightIcon), false});
    }
    // An empty store gets a first light named with number 1, which is then selected. If the store
    // returns an id of 0 or less, the list stays empty.
    if (lights_.empty()) {
        const std::wstring name = NumberedLightName(text_, 1);
        const int id = db_.AddUserLight(name);
        if (id > 0) {
            lights_.push_back(UserLightListItem{id, name, std::string(kUserLightIcon), false});
            selected_ = 0;
        }
    }
    RefreshCheckMarks();
}

bool LightingController::AddUserLight() {
    if (RefuseReadOnlyEdit()) {
        return false;
    }
    // Example: with 3 lights the new name ends in " 4". Names are not checked against the existing
    // ones.
    const std::wstring name = NumberedLightName(text_, static_cast<int>(lights_.size()) + 1);
    const int id = db_.AddUserLight(name);
    if (id <= 0) {
        return false;
    }
    lights_.push_back(UserLightListItem{id, name, std::string(kUserLightIcon), false});
    // The new light becomes the selection, and its stored colours are shown.
    selected_ = static_cast<int>(lights_.size()) - 1;
    ShowSelectedUserLight();
    RefreshCheckMarks();
    return true;
}

bool LightingController::DeleteUserLight(int index) {
    if (RefuseReadOnlyEdit()) {
        return false;
    }
    if (index < 0 || index >= static_cast<int>(lights_.size())) {
        return false;
    }
    // The last remaining light cannot be deleted.
    if (lights_.size() == 1) {
        view_.ShowMessage(kKeepOneLightTextId);
        return false;
    }
    db_.DeleteUserLight(lights_[static_cast<size_t>(index)].lightId);
    lights_.erase(lights_.begin() + index);
    // The selection moves to the previous entry. Deleting index 0 leaves no selection, so the view
    // clears all key colours.
    selected_ = index - 1;
    PushUserLights();
    ShowSelectedUserLight();
    return true;
}

bool LightingController::RenameUserLight(int index, const std::wstring& name) {
    if (RefuseReadOnlyEdit()) {
        return false;
    }
    // An empty name or a bad index is refused, and re-pushing the list restores the old text in
    // the view.
    if (index < 0 || index >= static_cast<int>(lights_.size()) || name.empty()) {
        PushUserLights();  // the list shows the stored name again
        return false;
    }
    auto& entry = lights_[static_cast<size_t>(index)];
    db_.RenameUserLight(entry.lightId, name);
    entry.name = name;
    PushUserLights();
    return true;
}

void LightingController::SelectUserLight(int index) {
    // An out-of-range index clears the selection instead of keeping the old one.
    selected_ = (index >= 0 && index < static_cast<int>(lights_.size())) ? index : -1;
    PushUserLights();
    ShowSelectedUserLight();
}

void LightingController::ShowSelectedUserLight() {
    // Colours are cleared first, so keys without a stored row show no colour.
    view_.ClearKeyColours();
    if (const auto light = SelectedUserLight()) {
        std::vector<KeyColour> colours;
        db_.LoadKeyColours(light->lightId, colours);
        for (const KeyColour& c : colours) {
            view_.SetKeyColour(c.key_code, static_cast<uint32_t>(c.key_rgb));
        }
    }
    view_.RedrawKeyboard();
}

bool LightingController::ColourSelectedKeys(uint32_t colour) {
    if (RefuseReadOnlyEdit()) {
        return false;
    }
    const auto light = SelectedUserLight();
    if (!light) {
        return false;
    }
    // The view colours its selected keys, and then every key colour the view holds is saved. The
    // whole layout is rewritten, not only the keys that changed.
    view_.ColourSelectedKeys(colour);
    view_.RedrawKeyboard();
    std::vector<KeyColour> rows;
    for (const KeyColourState& key : view_.KeyColours()) {
        KeyColour row{};
        row.profile = 1;  // user lights are shared by all profiles
        row.light = light->lightId;
        row.key_code = key.keyCode;
        row.key_rgb = static_cast<int>(key.colour);
        rows.push_back(row);
    }
    db_.SaveKeyColours(rows);
    // The effect becomes the model's custom-layout value, for example 128 on models 1 to 6, and
    // the light is uploaded into the current slot.
    session_.currentEffect = CustomLayoutEffect(session_.model);
    uploads_.UploadUserLight(DefaultUploadFamily(session_.model), session_.profile,
                             session_.currentSlot, light->lightId);
    return true;
}

bool LightingController::SaveToSlot(int slot) {
    if (RefuseReadOnlyEdit()) {
        return false;
    }
    if (!IsValidProfile(slot)) {
        return false;
    }
    // The slot is recorded before the selection is checked, so it changes even when no light is
    // selected.
    session_.currentSlot = slot;
    const auto light = SelectedUserLight();
    if (!light) {
        return false;
    }
    // The light id is stored under the slot's own profile key, which RefreshCheckMarks reads back.
    db_.SetConfigInt(slot, kUserLightKey, light->lightId);
    uploads_.UploadUserLight(DefaultUploadFamily(session_.model), session_.profile, slot,
                             light->lightId);
    RefreshCheckMarks();
    return true;
}

void LightingController::OnLanguageChanged() {
    // The rebuilt list replaces the items, so the current effect has to be selected again.
    ShowEffectList();
    view_.SelectEffect(session_.currentEffect);
    PushUserLights();
}

void LightingController::RefreshCheckMarks() {
    std::set<int> saved;
    // Only slots 1 to 5 are read, and any stored id of 0 or less is ignored.
    for (int slot = 1; slot <= 5; ++slot) {
        std::string value;
        if (db_.GetConfig(slot, kUserLightKey, value)) {
            const int id = ParseLenientInt(value);
            if (id > 0) {
                saved.insert(id);
            }
        }
    }
    for (auto& entry : lights_) {
        // A light saved in several slots is checked once.
        entry.checked = saved.count(entry.lightId) > 0;
    }
    PushUserLights();
}

}  // namespace vekora
