// MenuMacroDlg: the macro chooser, a small popup beside the key function menu's "Macro" entry.
// It lists the stored macros (a copy the key page keeps from the core's last macro list, so the
// chooser never reads the store on the UI thread) and a "Create Macro" button.
//
// What it posts: 1835 to its owner window with wParam 0 and lParam = the chosen macro's id when
// an entry is selected, or lParam 0 from the create button. The key page then assigns the macro
// or opens the macro editor.
//
// Size: 136 pixels wide; 50 high without macros, 36 per macro + 50 for one to five macros,
// 230 from six on (the list scrolls).
//
// Threads: UI thread only. Coordinates: client pixels of the chooser; Show() takes a screen
// point.
#pragma once

#include <string>
#include <vector>

#include "vkui/core/MDialog.h"

namespace vekora {

class MenuMacroDlg : public VKUI::MDialog {
public:
    static constexpr int kWidth = 136;
    static constexpr int kInitialHeight = 186;
    static constexpr unsigned kListId = 31;
    static constexpr unsigned kCreateId = 32;

    struct Entry {
        std::wstring name;
        int macroId = 0;
    };

    MenuMacroDlg(VKUI::HWND owner, std::vector<Entry> macros);
    ~MenuMacroDlg() override;

    // The chooser's height for `count` macros.
    static int HeightFor(std::size_t count);

    // Creates the chooser with its top-left at `at` (screen) and shows it without taking the
    // keyboard from the menu.
    bool Show(VKUI::CPoint at);
    // Lists `macros` again (first one selected) and resizes the chooser to fit them.
    void Fill(std::vector<Entry> macros);

    void InitUI(VKUI::CRect client) override;
    void UISize(VKUI::CRect client) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;

private:
    void LayOut(int width, int height);

    VKUI::HWND owner_;
    std::vector<Entry> macros_;
};

}  // namespace vekora
