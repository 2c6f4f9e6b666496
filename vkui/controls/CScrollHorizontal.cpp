/*
 * Supplies the horizontal scroll bar's picture resource id from the manager.
 */
#include "vkui/controls/CScrollHorizontal.h"

#include "vkui/core/PaintManager.h"

namespace VKUI {

CScrollHorizontal::CScrollHorizontal(MObject* parent, unsigned id, CRect rect, int visible,
                                     int enabled)
    : MScroll(parent, id, rect, visible, enabled) {}

unsigned CScrollHorizontal::ResourceId() const {
    // With no manager yet the id is 0.
    return manager_ ? manager_->GetScrollHID() : 0;
}

}  // namespace VKUI
