/*
 * Implements one arrow button of a scroll bar. The mouse handlers move state_ among 0 normal, 1
 * hover, 2 pressed and 3 disabled, with every change repainted through the cache. A press steps
 * the owning MScroll by one row, and the bar's range is refreshed and its owner notified only when
 * ScrollRow reports a change.
 */
#include "vkui/controls/ScrollArrow.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/controls/MScroll.h"

namespace VKUI {

ScrollArrow::ScrollArrow(MScroll* bar, unsigned id, CRect rect)
    : MControlFont(bar, id, rect, L"", 1, 1, 1), bar_(bar) {}

void ScrollArrow::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void ScrollArrow::RenderControl(HDC& hdc, CRect rect) {
    if (image_) {
        // A picture with at least four frames shows the frame for the state; otherwise frame 0 is
        // shown.
        DrawImageFrameIndex(hdc, rect, frames_ >= 4 ? state_ : 0);
        return;
    }
    // No picture: a small triangle pointing away from the track.
    static const ARGB kColours[4] = {0xFE8C8C8C, 0xFE5A5A5A, 0xFE3C3C3C, 0xFEC8C8C8};
    DCSave save(hdc);
    cairo_t* cr = hdc->Cairo();
    double cx = rect.left + rect.Width() / 2.0, cy = rect.top + rect.Height() / 2.0;
    // The triangle is sized from a third of the shorter side. For example, a 15 x 12 rect gives r
    // = 4, so an up triangle is 8 wide and 4 tall.
    double r = std::min(rect.Width(), rect.Height()) / 3.0;
    // Ids 4 to 6 pick up, down and left, and every other id draws a right arrow.
    switch (id_) {
        case 4:  // up
            cairo_move_to(cr, cx - r, cy + r / 2), cairo_line_to(cr, cx + r, cy + r / 2);
            cairo_line_to(cr, cx, cy - r / 2);
            break;
        case 5:  // down
            cairo_move_to(cr, cx - r, cy - r / 2), cairo_line_to(cr, cx + r, cy - r / 2);
            cairo_line_to(cr, cx, cy + r / 2);
            break;
        case 6:  // left
            cairo_move_to(cr, cx + r / 2, cy - r), cairo_line_to(cr, cx + r / 2, cy + r);
            cairo_line_to(cr, cx - r / 2, cy);
            break;
        default:  // right
            cairo_move_to(cr, cx - r / 2, cy - r), cairo_line_to(cr, cx - r / 2, cy + r);
            cairo_line_to(cr, cx + r / 2, cy);
            break;
    }
    cairo_close_path(cr);
    // The state is masked with & 3 so that any value indexes one of the four colours.
    MRender::SetSource(hdc, kColours[state_ & 3]);
    cairo_fill(cr);
}

void ScrollArrow::SetState(int state) {
    if (state == state_)
        return;
    state_ = state;
    UpdateControl(1, 0);
}

int ScrollArrow::OnControlMouseMove(unsigned, CPoint pt) {
    // While pressed_ is set, moves do not change the look, so the pressed frame holds.
    if (enabled_ && !pressed_)
        SetState(rect_.PtInRect(pt) ? 1 : 0);
    return 0;
}

int ScrollArrow::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    SetState(2);
    // Ids 5 and 7 step forwards (+1), and every other id steps backwards (-1).
    bool forward = id_ == 5 || id_ == 7;
    if (bar_->ScrollRow(forward ? 1 : -1)) {
        bar_->SetRangeEx();
        bar_->NotifyOwner();
    }
    return 1;
}

int ScrollArrow::OnControlLButtonUp(unsigned, CPoint pt) {
    if (enabled_)
        SetState(rect_.PtInRect(pt) ? 1 : 0);
    return 1;
}

void ScrollArrow::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    // The state is set directly rather than through SetState, so no UpdateControl is issued here.
    // It becomes 3 when disabled and 0 when enabled.
    state_ = enabled ? 0 : 3;
}

}  // namespace VKUI
