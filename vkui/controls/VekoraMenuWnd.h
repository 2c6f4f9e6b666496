// The cascading key-function menus: a MenuBase that stays open when it loses activation,
// because the application opens and closes its sub-menus (and the macro chooser and key
// capture dialog beside it) itself. It closes after a row is clicked, when the application
// calls CloseWindow, or on Escape.
//
// Defaults: rows always span x = 10 to width - 10, text ARGB 0xFF646464 (white when hovered).
// Threads: UI thread only.
#pragma once

#include "vkui/controls/MenuBase.h"

namespace VKUI {

class VekoraMenuWnd : public MenuBase {
public:
    explicit VekoraMenuWnd(MObject* parent);
    ~VekoraMenuWnd() override;

    const wchar_t* GetClassNameW() const override { return L"VekoraMenuWnd"; }
    int OnNcActivate(int active) override;

    // The top-right corner of row `id` in screen coordinates (where the application opens
    // its sub-menu), or the pointer position when there is no such row.
    CPoint GetItemScreenPoint(unsigned id);
    // Moves the window to `point` (screen) without resizing it, kept inside the work area.
    void ResetMenuPoint(CPoint point);
    // Destroys every row.
    void ClearMenuControls();
    // Invalidates the whole window.
    void DrawWindow();
    // Invalidates the whole window and repaints it now.
    void UpdateWindow();

protected:
    void RowSpan(int& left, int& right) const override;
    // Rows are 16 pixels narrower than a MenuWnd's: the widening makes room for that too.
    int RowWidthAllowance() const override { return 16; }
};

}  // namespace VKUI
