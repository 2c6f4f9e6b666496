// ViewListener: an AppView whose notifications do nothing unless overridden. The window's
// parts (the hub and each page) derive from it and override only what they show; WindowView
// hands every notification of the core to each of them in turn.
#pragma once

#include "app/core/AppView.h"

namespace vekora {

class ViewListener : public AppView {
public:
    void ShowMessage(int) override {}
    void ShowMessageBox(const std::wstring&, const std::wstring&) override {}
    void ShowDiagnostic(const std::string&) override {}
    void ShowModel(DeviceModel, const std::vector<int>&) override {}
    void ShowUsbConnected(bool) override {}
    void MarkDeviceListEntry(int) override {}
    void SetKeyLabel(int, const std::wstring&) override {}
    void ClearKeyLabels() override {}
    void SetKeyColours(const std::vector<KeyLight>&) override {}
    void ClearKeyColours() override {}
    void RedrawKeyboard() override {}
    void ShowProfile(int) override {}
    void ShowEffectList(const std::vector<EffectListItem>&) override {}
    void SelectEffect(std::optional<int>) override {}
    void ShowUserLights(const std::vector<UserLightListItem>&, int) override {}
    void ShowLocks(GameModeSwitches) override {}
    void ShowMacros(const std::vector<StoredMacro>&) override {}
    void ShowMusicPresets(const std::vector<MusicLayer>&, int) override {}
    void ShowLanguage(int) override {}
    void ShowAutorun(bool) override {}
};

}  // namespace vekora
