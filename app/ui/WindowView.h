// WindowView: the window's AppView. The core runs on its own thread and reaches this object
// through a QueuedView, so every call here arrives on the UI thread, in the order the core
// made them. It hands each notification to every listener in the order they were added (the
// hub first, then the pages), so a page sees the hub's state already updated.
#pragma once

#include <vector>

#include "app/ui/ViewListener.h"

namespace vekora {

class WindowView : public AppView {
public:
    void AddListener(AppView* listener) { listeners_.push_back(listener); }

    void ShowMessage(int textId) override;
    void ShowMessageBox(const std::wstring& text, const std::wstring& caption) override;
    void ShowDiagnostic(const std::string& line) override;
    void ShowModel(DeviceModel model, const std::vector<int>& keys) override;
    void ShowUsbConnected(bool connected) override;
    void MarkDeviceListEntry(int entry) override;
    void SetKeyLabel(int keyCode, const std::wstring& label) override;
    void ClearKeyLabels() override;
    void SetKeyColours(const std::vector<KeyLight>& keys) override;
    void ClearKeyColours() override;
    void RedrawKeyboard() override;
    void ShowProfile(int profile) override;
    void ShowEffectList(const std::vector<EffectListItem>& items) override;
    void SelectEffect(std::optional<int> effectId) override;
    void ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) override;
    void ShowLocks(GameModeSwitches locks) override;
    void ShowMacros(const std::vector<StoredMacro>& macros) override;
    void ShowMusicPresets(const std::vector<MusicLayer>& presets, int selectedId) override;
    void ShowLanguage(int languageId) override;
    void ShowAutorun(bool on) override;

private:
    std::vector<AppView*> listeners_;
};

}  // namespace vekora
