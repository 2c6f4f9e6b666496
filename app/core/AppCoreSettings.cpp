// The application core's settings (language, auto-run, music presets) and the reload after
// another program changed the store or the settings.
#include "app/core/AppCore.h"
#include "app/core/AppCoreParts.h"
#include "app/store/Autostart.h"
#include "app/store/ConfigKeys.h"
#include "app/store/Settings.h"

namespace vekora {

Outcome AppCore::SetLanguage(int languageId) {
    // A language the settings cannot keep is not switched to: the next start would undo it.
    const StoreResult stored = WriteSettingInt(kLanguageSetting, languageId);
    if (!stored.ok()) {
        view_.ShowLanguage(state_.language);
        return NotSaved(stored);
    }
    SetCurrentLanguage(languageId);
    state_.language = languageId;
    view_.ShowLanguage(languageId);
    // The effect names follow the language; the user lights keep the names the user gave them.
    view_.ShowEffectList(EffectListItems(state_.model, options_.text));
    view_.SelectEffect(state_.lightMode);
    PublishUserLights();
    return {};
}

Outcome AppCore::SetAutorun(bool on) {
    const StoreResult changed = on ? EnableAutostart() : DisableAutostart();
    state_.autorun = IsAutostartEnabled();
    view_.ShowAutorun(state_.autorun);
    return changed.ok() ? Outcome{} : NotSaved(changed);
}

// ---- Music presets --------------------------------------------------------------------------

Outcome AppCore::SelectMusicPreset(int layerId) {
    const StoreResult stored = db_.SelectMusicLayer(layerId);
    PublishMusicPresets();
    return stored.ok() ? Outcome{} : NotSaved(stored);
}

Outcome AppCore::AddMusicPreset(const std::wstring& name) {
    const StoreValue<int> stored = db_.AddMusicLayer(name);
    PublishMusicPresets();
    return stored.ok() ? Outcome{} : NotSaved(stored.result());
}

Outcome AppCore::UpdateMusicPreset(const MusicLayer& layer) {
    const StoreResult stored = db_.UpdateMusicLayer(layer.layer_id, layer);
    PublishMusicPresets();
    return stored.ok() ? Outcome{} : NotSaved(stored);
}

Outcome AppCore::DeleteMusicPreset(int layerId) {
    const StoreResult stored = db_.DeleteMusicLayer(layerId);
    PublishMusicPresets();
    return stored.ok() ? Outcome{} : NotSaved(stored);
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
    std::vector<MusicLayer> presets;
    db_.LoadMusicLayers(presets);
    if (presets != parts_->shownPresets || db_.GetSelectedMusicLayer() != parts_->shownPreset) {
        PublishMusicPresets();
    }
}

}  // namespace vekora
