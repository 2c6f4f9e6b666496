/*
 * Registers CSpinButton with the control factory, which builds it from the parent, id, rect and
 * two flags; the constructor sets hAlign_ to 1.
 */
#include "vkui/controls/CSpinButton.h"

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CSpinButton", [](const ControlArgs& a) -> MControl* {
    return new CSpinButton(a.parent, a.id, a.rect, a.p1, a.p2);
});
}  // namespace

CSpinButton::CSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MSpinButton(parent, id, rect, visible, enabled) {
    hAlign_ = 1;
}

}  // namespace VKUI
