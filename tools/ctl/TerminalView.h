// TerminalView: the application core's view for a terminal. It keeps what a window would show
// (the keyboard view's keys, labels and colours, the lists, the profile) so that commands can
// print it, and prints the system's messages as the window would show them: on stdout as they
// come, or gathered for the --json result. Diagnostics go to stderr.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/AppView.h"

namespace vekora::ctl {

// A line as it may reach a terminal: unchanged when it holds no control character, no
// bidirectional control and no invalid UTF-8; otherwise all of it passes through
// EscapeControlCharacters (store/TextCleaning.h), so that names from files or users ("ESC ]0;"
// titles, U+202E) are shown as escapes instead of acting on the terminal. Every line the tool
// prints in text mode goes through it.
std::string TerminalText(std::string_view line);

class TerminalView : public AppView {
public:
    // `out` receives the messages unless `quiet` (the --json mode gathers them instead);
    // `err` the diagnostics.
    TerminalView(std::FILE* out, std::FILE* err, bool quiet)
        : out_(out), err_(err), quiet_(quiet) {}

    // ---- AppView ----
    void ShowMessage(int textId) override;
    void ShowMessageBox(const std::wstring& text, const std::wstring& caption) override;
    void ShowDiagnostic(const std::string& line) override;
    void ShowModel(DeviceModel model, const std::vector<int>& keys) override;
    // The connection shows in `status`; the window's indicator and device list have no
    // terminal counterpart.
    void ShowUsbConnected(bool) override {}
    void MarkDeviceListEntry(int) override {}
    void SetKeyLabel(int keyCode, const std::wstring& label) override;
    void ClearKeyLabels() override { labels_.clear(); }
    void SetKeyColours(const std::vector<KeyLight>& keys) override;
    void ClearKeyColours() override { colours_.clear(); }
    void RedrawKeyboard() override {}
    void ShowProfile(int profile) override { shownProfile_ = profile; }
    void ShowEffectList(const std::vector<EffectListItem>& items) override { effects_ = items; }
    void SelectEffect(std::optional<int> effectId) override { selectedEffect_ = effectId; }
    void ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) override;
    void ShowLocks(GameModeSwitches locks) override { locks_ = locks; }
    void ShowMacros(const std::vector<StoredMacro>& macros) override { macros_ = macros; }
    void ShowMusicPresets(const std::vector<MusicLayer>& presets, int selectedId) override;
    void ShowLanguage(int) override {}
    void ShowAutorun(bool on) override { autorun_ = on; }

    // ---- What the commands read back ----
    // The texts shown, in order, as UTF-8 in the current language.
    const std::vector<std::string>& Messages() const { return messages_; }
    bool Shown(int textId) const { return shownIds_.count(textId) > 0; }
    // The id of the last localised message shown (0 for none).
    int LastMessageId() const { return lastMessageId_; }
    const std::vector<int>& Keys() const { return keys_; }
    bool HasKey(int keyCode) const;
    const std::vector<EffectListItem>& Effects() const { return effects_; }
    std::optional<int> SelectedEffect() const { return selectedEffect_; }
    const std::vector<UserLightListItem>& UserLights() const { return userLights_; }
    int SelectedUserLight() const { return selectedLight_; }
    const std::vector<StoredMacro>& Macros() const { return macros_; }
    const std::vector<MusicLayer>& MusicPresets() const { return presets_; }
    int ShownProfile() const { return shownProfile_; }

private:
    void Say(const std::string& line);

    std::FILE* out_;
    std::FILE* err_;
    bool quiet_;
    std::vector<std::string> messages_;
    std::set<int> shownIds_;
    int lastMessageId_ = 0;
    std::vector<int> keys_;
    std::map<int, std::wstring> labels_;
    std::map<int, std::uint32_t> colours_;
    std::vector<EffectListItem> effects_;
    std::optional<int> selectedEffect_;
    std::vector<UserLightListItem> userLights_;
    int selectedLight_ = -1;
    GameModeSwitches locks_;
    std::vector<StoredMacro> macros_;
    std::vector<MusicLayer> presets_;
    int selectedPreset_ = 0;
    bool autorun_ = false;
    int shownProfile_ = 0;
};

}  // namespace vekora::ctl
