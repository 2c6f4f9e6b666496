// The application's context and drop-down menu (system menu, profile menu, import/export
// menu): a MenuBase that closes itself as soon as it loses activation, that is when the user
// clicks any other window, ours or another program's, or presses outside it.
//
// Defaults: rows from x = 2 to width - 2 (moved in by SetItemRect), white text, hover colour
// ARGB 0xFF479CEB unless a row-hover picture is set.
// Threads: UI thread only.
#pragma once

#include "vkui/controls/MenuBase.h"

namespace VKUI {

class MenuWnd : public MenuBase {
public:
    explicit MenuWnd(MObject* parent);
    ~MenuWnd() override;

    const wchar_t* GetClassNameW() const override { return L"MenuWnd"; }
    int OnNcActivate(int active) override;

    // hover: the text colour of hovered rows; normal: of the others (both ARGB).
    void SetTextColor(ARGB hover, ARGB normal);
    // Row insets from the left and right window edges, and the space above the first and
    // below the last row (0 counts as 2).
    void SetItemRect(int left, int right, int top, int bottom);

protected:
    void RowSpan(int& left, int& right) const override;
    int RowWidthAllowance() const override { return leftInset_ + rightInset_; }
};

}  // namespace VKUI
