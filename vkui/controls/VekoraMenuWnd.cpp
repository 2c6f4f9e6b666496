/*
 * Adapts MenuBase for the key-function menus. It ignores non-client activation, insets every row
 * by a fixed 10 pixels, reports where a row's sub-menu should open, and repaints by invalidating
 * the whole window. Methods that need the native window return early while hwnd_ is null.
 */
#include "vkui/controls/VekoraMenuWnd.h"

#include "vkui/platform/Platform.h"

namespace VKUI {

VekoraMenuWnd::VekoraMenuWnd(MObject* parent) : MenuBase(parent) {
    normalText_ = 0xFF646464;
}

VekoraMenuWnd::~VekoraMenuWnd() = default;

// Returns 0 whatever activation arrives, without calling MenuBase.
int VekoraMenuWnd::OnNcActivate(int) {
    return 0;
}

void VekoraMenuWnd::RowSpan(int& left, int& right) const {
    left = 10;
    // A width of 200 gives rows spanning x = 10 to 190.
    right = width_ - 10;
}

CPoint VekoraMenuWnd::GetItemScreenPoint(unsigned id) {
    MenuItem* item = GetItem(id);
    // With no such row, or no window yet, it falls back to the pointer position.
    if (!item || !hwnd_)
        return Platform::Get().GetCursorPos();
    CRect r = item->GetRect();
    return ClientToScreen(CPoint(r.right, r.top));
}

void VekoraMenuWnd::ResetMenuPoint(CPoint point) {
    anchor_ = point;
    if (!hwnd_)
        return;
    CRect r = GetWindowRect();
    // Passes the current window size, so only the position changes. The new anchor_ is kept even
    // before the window exists.
    PlaceWindow(r.Width(), r.Height());
}

void VekoraMenuWnd::ClearMenuControls() {
    manager_.ClearControls();
    hasLastRow_ = false;
    // Re-places the menu after clearing its rows.
    SetMenuPoint();
}

void VekoraMenuWnd::DrawWindow() {
    InvalidateRect(nullptr, 1);
}

void VekoraMenuWnd::UpdateWindow() {
    if (!hwnd_)
        return;
    InvalidateRect(nullptr, 1);
    manager_.OnPaint();
}

}  // namespace VKUI
