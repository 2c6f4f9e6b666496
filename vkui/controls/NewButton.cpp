#include "vkui/controls/NewButton.h"

#include "vkui/core/ControlFactory.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
MControl* CreateNewButton(const ControlArgs& a) {
    return new NewButton(a.parent, a.id, a.rect, a.title, a.p1, 1);
}
const ControlRegistrar kRegistrar(L"NewButton", &CreateNewButton);
}  // namespace

NewButton::NewButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                     int enabled)
    : IconTextButton(parent, id, rect, title, visible, enabled) {
    SetTextButtonColor(0xFF373737, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF323232);
}

int NewButton::OnControlMouseMove(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    if (inside)
        Platform::Get().SetCursor(CursorShape::Hand);
    if (state_ != 2)
        SetState(inside ? 1 : 0);
    return inside ? 1 : 0;
}

int NewButton::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    Platform::Get().SetCursor(CursorShape::Hand);
    SetState(2);
    SendMessageW(1, 0, 0);
    return 1;
}

int NewButton::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool wasPressed = state_ == 2;
    if (!rect_.PtInRect(pt)) {
        SetState(0);
        return 0;
    }
    SetState(1);
    if (wasPressed)
        SendMessageW(2, 0, 0);
    return 1;
}

}  // namespace VKUI
