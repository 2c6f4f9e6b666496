/*
 * Supplies the vertical scroll bar's picture resource id from the manager.
 */
#include "vkui/controls/CScrollVertical.h"

#include "vkui/core/PaintManager.h"

namespace VKUI {

CScrollVertical::CScrollVertical(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MScroll(parent, id, rect, visible, enabled) {}

unsigned CScrollVertical::ResourceId() const {
    // With no manager yet the id is 0.
    return manager_ ? manager_->GetScrollVID() : 0;
}

}  // namespace VKUI
