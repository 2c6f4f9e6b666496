/*
 * Closes the menu whenever it loses activation, and keeps its text colours and row insets,
 * re-laying the rows through SetMenuPoint after each change.
 */
#include "vkui/controls/MenuWnd.h"

namespace VKUI {

MenuWnd::MenuWnd(MObject* parent) : MenuBase(parent) {}

MenuWnd::~MenuWnd() = default;

int MenuWnd::OnNcActivate(int active) {
    if (!active)
        CloseWindow();
    return 0;
}

void MenuWnd::SetTextColor(ARGB hover, ARGB normal) {
    hoverText_ = hover;
    normalText_ = normal;
    SetMenuPoint();
}

void MenuWnd::SetItemRect(int left, int right, int top, int bottom) {
    leftInset_ = left;
    rightInset_ = right;
    topMargin_ = top;
    bottomMargin_ = bottom;
    SetMenuPoint();
}

// Rows run from 2 pixels inside the left inset to 2 pixels inside the right inset. For example,
// width 120 with insets 4 and 6 gives left 6 and right 112.
void MenuWnd::RowSpan(int& left, int& right) const {
    left = leftInset_ + 2;
    right = width_ - rightInset_ - 2;
}

}  // namespace VKUI
