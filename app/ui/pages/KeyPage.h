// KeyPage: the key page ("Key Set"). It owns the right-hand column (the macro list with its
// delete and edit buttons and "Create Macro") and the key function menu with what it opens
// (KeyMenus: submenus, the macro chooser, the key capture dialog).
//
// Flow of an assignment: a click on a key of the keyboard view (code 2) opens the menu for
// that key; the chosen entry (1624 click, 1625 submenu click, 1835 macro chosen, 1836 key
// captured) becomes a KeyAssignment that is posted to the application core, which refuses it
// on profile E, stores it, labels the key (SetKeyLabel), uploads the key map and shows "Set
// Successful!". Macro edits go to the core the same way; the macro list and the chooser show
// the copy of the macros the core last published (ShowMacros), so nothing here reads the store.
//
// Threads: UI thread only. Coordinates: client pixels of the main window; menus open at
// screen points.
#pragma once

#include <memory>
#include <vector>

#include "app/device/Records.h"
#include "app/ui/pages/KeyMenus.h"
#include "app/ui/pages/Page.h"

namespace VKUI {
class MWindow;
}

namespace vekora {

class KeyPage : public Page {
public:
    // Panel control ids.
    static constexpr unsigned kMacroList = 58;
    static constexpr unsigned kCreateMacro = 59;

    explicit KeyPage(PageHost& host);
    ~KeyPage() override;

    int Number() const override { return 1; }
    unsigned TabId() const override { return 50; }
    unsigned KeyboardMode() const override { return 1; }

    void Leave() override;
    bool OnControl(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    bool OnPrivateMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) override;
    void CloseMenus() override;
    void ShowMacros(const std::vector<StoredMacro>& macros) override;

    KeyMenus& Menus() { return menus_; }
    const std::vector<StoredMacro>& Macros() const { return macros_; }

protected:
    std::span<const ControlRow> Panel() const override;
    void AfterCreate() override;

private:
    void OpenKeyMenu();
    void Assign(KeyAssignment assignment);
    // Opens the macro editor (0: a new macro) once the current message has been handled.
    void OpenEditor(int macroId);
    void RunEditor(int macroId);
    void DeleteSelectedMacro();
    int SelectedMacroId() const;
    std::unique_ptr<VKUI::MWindow> MakePopup(unsigned entry, VKUI::CPoint at);

    KeyMenus menus_;
    std::vector<StoredMacro> macros_;
    int selectAfterRebuild_ = -1;
    bool editorOpen_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vekora
