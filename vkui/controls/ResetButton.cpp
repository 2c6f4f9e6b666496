/*
 * Registers ResetButton with the control factory, built from parent, id, rect, title and p1 as the
 * visible flag, and always enabled. Everything else is MButton.
 */
#include "vkui/controls/ResetButton.h"

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"ResetButton", [](const ControlArgs& a) -> MControl* {
    return new ResetButton(a.parent, a.id, a.rect, a.title, a.p1, 1);
});
}  // namespace

ResetButton::ResetButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                         int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

}  // namespace VKUI
