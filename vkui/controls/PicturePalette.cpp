/*
 * Adapts CirclePalette to a picture. Every point of the rect is accepted, drag targets are clamped
 * into the rect, and every thumb move notifies the owner. The press and release handlers keep
 * press_ and the thumb position up to date.
 */
#include "vkui/controls/PicturePalette.h"

#include <algorithm>

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
MControl* CreatePicturePalette(const ControlArgs& a) {
    return new PicturePalette(a.parent, a.id, a.rect, a.p1, 1);
}
const ControlRegistrar kRegistrar(L"PicturePalette", &CreatePicturePalette);
}  // namespace

PicturePalette::PicturePalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : CirclePalette(parent, id, rect, visible, enabled) {}

bool PicturePalette::Accepts(CPoint pt) const {
    return rect_.PtInRect(pt);
}

CPoint PicturePalette::DragTarget(CPoint pt) const {
    // The target is clamped to right - 1 and bottom - 1 so it stays inside the rect. For example,
    // with a rect from 0 to 100, x = 130 becomes 99.
    return {std::clamp(pt.x, rect_.left, rect_.right - 1),
            std::clamp(pt.y, rect_.top, rect_.bottom - 1)};
}

int PicturePalette::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    press_ = 2;
    fromInside_ = true;
    // A press on the thumb only records the point, so the drag starts from there without a jump.
    if (!thumb_.PtInRect(pt))
        MoveThumbPos(pt.x, pt.y);
    else
        lastThumb_ = pt;
    return 1;
}

int PicturePalette::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    if (press_ == 2) {
        CPoint to = DragTarget(pt);
        MoveThumbPos(to.x, to.y);
    }
    // press_ ends as 1 if the pointer is left over the thumb, otherwise 0.
    press_ = thumb_.PtInRect(pt) ? 1 : 0;
    // The release is claimed only when it happens inside the control.
    return rect_.PtInRect(pt) ? 1 : 0;
}

}  // namespace VKUI
