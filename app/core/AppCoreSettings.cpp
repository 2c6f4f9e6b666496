// The application core's settings (language, auto-run, music presets) and the reload after
// another program changed the store or the settings.
#include <algorithm>

#include "app/core/AppCore.h"
#include "app/core/AppCoreParts.h"
#include "app/store/Autostart.h"
#include "app/store/ConfigKeys.h"
#include "app/store/Settings.h"

namespace vekora {

Outcome AppCore::SetLanguage(int languageId) {
    const bool stored = WriteSettingInt(kLanguageSetting, languageId);
    SetCurrentLanguage(languageId);
    state_.language = languageId;
    view_.ShowLanguage(languageId);
    // The effect names follow the language; the user lights keep the names the user gave them.
    view_.ShowEffectList(EffectListItems(state_.model, options_.text));
    view_.SelectEffect(state_.lightMode);
    PublishUserLights();
    return stored ? Outcome{} : Outcome::NotStored();
}

Outcome AppCore::SetAutorun(bool on) {
    const bool changed = on ? EnableAutostart() : DisableAutostart();
    state_.autorun = IsAutostartEnabled();
    view_.ShowAutorun(state_.autorun);
    return changed ? Outcome{} : Outcome::NotStored();
}

// ---- Music presets --------------------------------------------------------------------------

Outcome AppCore::SelectMusicPreset(int layerId) {
    const bool stored = db_.SelectMusicLayer(layerId);
    PublishMusicPresets();
    return stored ? Outcome{} : Outcome::NotStored();
}

Outcome AppCore::EnsureMusicPreset() {
    std::vector<MusicLayer> presets;
    db_.LoadMusicLayers(presets);
    if (!presets.empty()) {
        return {};
    }
    const std::wstring name = options_.text(kLightNameTextId) + L" 1";
    int id = db_.AddMusicLayer(name);
    if (id <= 0) {
        // An old file may lack the table: make it and try once more.
        db_.EnsureMusicLayerTable();
        id = db_.AddMusicLayer(name);
    }
    if (id <= 0) {
        PublishMusicPresets();
        return Outcome::NotStored();
    }
    const bool stored = db_.SelectMusicLayer(id).ok();
    PublishMusicPresets();
    return stored ? Outcome{} : Outcome::NotStored();
}

Outcome AppCore::AddMusicPreset(const std::wstring& name) {
    const int id = db_.AddMusicLayer(name);
    // The new preset is the one in use from now on.
    const bool stored = id > 0 && db_.SelectMusicLayer(id).ok();
    PublishMusicPresets();
    return stored ? Outcome{} : Outcome::NotStored();
}

Outcome AppCore::UpdateMusicPreset(const MusicLayer& layer) {
    const bool stored = db_.UpdateMusicLayer(layer.layer_id, layer);
    PublishMusicPresets();
    return stored ? Outcome{} : Outcome::NotStored();
}

Outcome AppCore::RenameMusicPreset(int layerId, const std::wstring& name) {
    if (name.empty()) {
        // An empty name keeps the stored one; the list shows it again.
        PublishMusicPresets();
        return Outcome::Invalid();
    }
    const bool stored = db_.RenameMusicLayer(layerId, name).ok();
    PublishMusicPresets();
    return stored ? Outcome{} : Outcome::NotStored();
}

Outcome AppCore::DeleteMusicPreset(int layerId) {
    std::vector<MusicLayer> presets;
    db_.LoadMusicLayers(presets);
    const auto it = std::find_if(presets.begin(), presets.end(),
                                 [layerId](const MusicLayer& m) { return m.layer_id == layerId; });
    if (it == presets.end()) {
        return Outcome::Invalid();
    }
    if (presets.size() == 1) {
        view_.ShowMessage(kKeepOneLightTextId);
        return Outcome::Refused();
    }
    // The preset above the deleted one takes over (the next one when the first goes).
    const std::size_t index = static_cast<std::size_t>(it - presets.begin());
    const int next = index > 0 ? presets[index - 1].layer_id : presets[1].layer_id;
    if (!db_.DeleteMusicLayer(layerId)) {
        PublishMusicPresets();
        return Outcome::NotStored();
    }
    const bool stored = db_.SelectMusicLayer(next).ok();
    PublishMusicPresets();
    return stored ? Outcome{} : Outcome::NotStored();
}

std::vector<MusicLayer> AppCore::MusicPresets() {
    std::vector<MusicLayer> presets;
    db_.LoadMusicLayers(presets);
    // The list names the presets; each one's settings are read on their own.
    for (MusicLayer& m : presets) {
        MusicLayer full;
        if (db_.GetMusicLayer(m.layer_id, full).ok()) {
            m = full;
        }
    }
    return presets;
}

// ---- Reload ---------------------------------------------------------------------------------

void AppCore::ReloadFromStore() {
    // Only reads: a reload must never write, or two programs would wake each other forever.
    const int language = ReadSettingInt(kLanguageSetting);
    if (language != 0 && language != state_.language) {
        SetCurrentLanguage(language);
        state_.language = language;
        view_.ShowLanguage(language);
        view_.ShowEffectList(EffectListItems(state_.model, options_.text));
        view_.SelectEffect(state_.lightMode);
        PublishUserLights();
    }
    const bool autorun = IsAutostartEnabled();
    if (autorun != state_.autorun) {
        state_.autorun = autorun;
        view_.ShowAutorun(autorun);
    }
    if (!db_.opened()) {
        return;
    }
    // The profile another program made current, or the current profile's stored settings
    // another program changed: the pages show them (the other program sent them).
    const int profile = ReadProfileSetting(state_.model);
    std::map<int, std::wstring> labels;
    for (const KeyAssignment& row : Assignments(state_.profile)) {
        if (row.macro_type != 0) {
            labels[row.key_code] = row.macro_desc;
        }
    }
    std::string mode;
    const bool hasMode = db_.GetConfig(state_.profile, kLightModeKey, mode);
    const bool profileChanged = IsValidProfile(profile) && profile != state_.profile;
    if (profileChanged || labels != keyboard_.Labels() ||
        (hasMode && db_.GetConfigInt(state_.profile, kLightModeKey) != state_.lightMode) ||
        StoredSwitches(db_, state_.profile).Bits() != state_.locks.Bits()) {
        if (profileChanged) {
            state_.profile = profile;
        }
        parts_->sync.ShowProfilePages(state_.profile);
    }
    if (parts_->lights.Reload(db_)) {
        PublishUserLights();
    }
    if (StoredMacros(db_) != parts_->shownMacros) {
        PublishMacros();
    }
    const std::vector<MusicLayer> presets = MusicPresets();
    if (presets != parts_->shownPresets || db_.GetSelectedMusicLayer() != parts_->shownPreset) {
        PublishMusicPresets();
    }
}

}  // namespace vekora
