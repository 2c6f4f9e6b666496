/*
 * Finds a control's group. If the parent is a control, the group is that parent's children;
 * otherwise it is the manager's top-level controls. It is empty for a null control or when there
 * is no manager.
 */
#include "vkui/controls/Siblings.h"

#include "vkui/core/MControl.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

std::vector<MControl*> SiblingsOf(const MControl* control) {
    if (!control)
        return {};
    if (auto* parent = dynamic_cast<MControl*>(control->GetParantObject()))
        return parent->GetControls();
    if (PaintManager* m = control->GetManager())
        return m->GetControls();
    return {};
}

}  // namespace VKUI
