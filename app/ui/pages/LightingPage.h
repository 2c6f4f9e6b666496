// LightingPage: the lighting page ("Light Set") with its two tabs: "Onboard", the keyboard's
// built-in effects, and "User Lights", the user's per-key colour layouts.
//
// What it owns: the panel's controls (the two tab buttons, the body picture, the effect list
// 63 and the user-light list 64), the popups it opens (the key colour menu, the colour picker
// CustomLight2Dlg and the user-light context menu) and the file dialogs of the light files.
// The lists show what the core last published (ShowEffectList, SelectEffect, ShowUserLights);
// every choice is posted to the core, which stores, uploads and answers with the lists and
// key colours again. The live preview of the built-in effect runs in the core's tick (on its
// thread); the view repaints only the keys whose colour changed.
//
// Colouring keys (User Lights tab only): a click on one key opens the key menu ("Light Up
// RGB", whose hover opens the picker; on the single-colour models "Turn On Light" / "Turn Off
// Light"); with a frame of two or more keys the picker opens at once (the single-colour models
// get the menu). A picked colour (message 1834) goes to the core with the selected keys; the
// core refuses it in profile E on the single-colour models.
//
// Threads: UI thread only. Coordinates: client pixels of the main window; popups are placed
// in screen pixels.
#pragma once

#include <memory>
#include <vector>

#include "app/ui/pages/Page.h"

namespace VKUI {
class MenuWnd;
class VekoraMenuWnd;
}  // namespace VKUI

namespace vekora {

class CustomLight2Dlg;
class FileDialogs;

class LightingPage : public Page {
public:
    // Messages the page receives through the main window.
    static constexpr unsigned kKeyMenuMessage = 1624;
    static constexpr unsigned kColourMessage = 1834;
    static constexpr unsigned kUserLightMenuMessage = 7643;
    // Our own: a light file action's result to show (wParam = text id), posted from the core's
    // thread.
    static constexpr unsigned kLightFileMessage = 7660;

    explicit LightingPage(PageHost& host);
    ~LightingPage() override;

    int Number() const override { return 2; }
    unsigned TabId() const override { return 51; }
    unsigned KeyboardMode() const override { return 2; }

    void Enter() override;
    void Leave() override;
    bool OnControl(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    bool OnPrivateMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) override;

    void ShowEffectList(const std::vector<EffectListItem>& items) override;
    void SelectEffect(std::optional<int> effectId) override;
    void ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) override;

    // For tests and the inspector: which tab shows, and the popups.
    bool UserLightTabShown() const { return userTab_; }
    CustomLight2Dlg* Picker() const { return picker_.get(); }

protected:
    std::span<const ControlRow> Panel() const override;
    void AfterCreate() override;

private:
    void ShowTab(bool userLights);
    bool SingleColourModel() const;
    bool RefusedInProfileE();
    void OnKeyboardClick(unsigned long keyCode);
    void OpenKeyMenu();
    void OpenPicker(VKUI::CPoint screen);
    void CloseMenus();
    void ColourSelection(unsigned long colour);
    void OnUserLightList(unsigned code, unsigned wParam, long lParam);
    void OpenUserLightMenu();
    void ExportLight(int index);
    void ImportLight();
    FileDialogs* Files();

    bool userTab_ = false;
    std::vector<UserLightListItem> lights_;  // as the core last published them
    unsigned long menuKey_ = 0;
    unsigned hoveredEntry_ = 0;
    std::unique_ptr<VKUI::VekoraMenuWnd> keyMenu_;
    std::unique_ptr<CustomLight2Dlg> picker_;
    std::unique_ptr<VKUI::MenuWnd> lightMenu_;
    std::unique_ptr<FileDialogs> files_;
    int filesWatch_ = 0;
};

}  // namespace vekora
