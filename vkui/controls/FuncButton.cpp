/*
 * Turns the coloured button into a tab that can stay checked: Shown maps every state but disabled
 * to the pressed look while checked, and both background and text colour go through it.
 */
#include "vkui/controls/FuncButton.h"

#include "vkui/core/ControlFactory.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
MControl* CreateFuncButton(const ControlArgs& a) {
    // Outside a panel the button is always created enabled; inside one, p2 gives the enabled flag.
    return new FuncButton(a.parent, a.id, a.rect, a.title, a.p1, a.inPanel ? a.p2 : 1);
}
const ControlRegistrar kRegistrar(L"FuncButton", &CreateFuncButton);
}  // namespace

FuncButton::FuncButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                       int enabled)
    : NewColorButton(parent, id, rect, title, visible, enabled) {
    SetTextButtonColor(0xFF646464, 0xFF1E1E1E, 0xFF1E1E1E, 0xFF646464);
}

int FuncButton::OnControlMouseMove(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    if (inside)
        Platform::Get().SetCursor(CursorShape::Hand);
    else if (state_ != 0)
        Platform::Get().SetCursor(CursorShape::Arrow);  // only when leaving this button
    // The state follows the pointer even while the button is held down.
    SetState(inside ? 1 : 0);
    return inside ? 1 : 0;
}

int FuncButton::OnControlLButtonUp(unsigned, CPoint pt) {
    // armed_ is cleared on every release, whether or not the button is enabled or hit.
    armed_ = 0;
    if (!enabled_)
        return 0;
    if (!rect_.PtInRect(pt)) {
        SetState(0);
        return 0;
    }
    SetState(1);
    SendMessageW(2, 0, 0);
    return 1;
}

void FuncButton::SetCheck(int check) {
    if ((check != 0) == (check_ != 0))
        return;
    check_ = check ? 1 : 0;
    UpdateControl(1, 0);
}

void FuncButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    NewColorButton::DrawBackground(hdc, rect, Shown(state));
}

ARGB FuncButton::TextColorFor(int state) const {
    return NewColorButton::TextColorFor(Shown(state));
}

void FuncButton::Inspect(InspectState& out) const {
    NewColorButton::Inspect(out);
    out.checked = check_;
}

}  // namespace VKUI
