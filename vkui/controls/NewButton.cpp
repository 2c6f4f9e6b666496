/*
 * Builds a NewColorButton with this button's default text colours for normal, hover, pressed and
 * disabled, registered with the factory as always enabled. Mouse moves over the enabled button set
 * a hand cursor, then the base handling runs.
 */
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
    : NewColorButton(parent, id, rect, title, visible, enabled) {
    SetTextButtonColor(0xFF373737, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF323232);
}

int NewButton::OnControlMouseMove(unsigned flags, CPoint pt) {
    if (enabled_ && rect_.PtInRect(pt))
        Platform::Get().SetCursor(CursorShape::Hand);
    return NewColorButton::OnControlMouseMove(flags, pt);
}

}  // namespace VKUI
