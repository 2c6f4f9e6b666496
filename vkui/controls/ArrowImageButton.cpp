/*
 * An arrow button with four states (0 normal, 1 hover, 2 pressed, 3 disabled) that the mouse
 * handlers move between. SetState repaints only when the state changes. Drawing goes through a
 * cache to RenderControl, which picks the image frame matching the state. Without an image, it
 * strokes a chevron pointing up or down. A press sends message 1 at once; message 2 follows only
 * when the button is released inside it after that press.
 */
#include "vkui/controls/ArrowImageButton.h"

#include <cairo.h>

#include "vkui/core/MRender.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

ArrowImageButton::ArrowImageButton(MObject* parent, unsigned id, CRect rect, bool pointsUp)
    : MControlFont(parent, id, rect, L"", 1, 1, 1), up_(pointsUp) {}

void ArrowImageButton::SetState(int state) {
    if (state == state_)
        return;
    state_ = state;
    UpdateControl(1, 0);
}

void ArrowImageButton::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    // Bypasses SetState, so the cache is invalidated directly.
    state_ = enabled ? 0 : 3;
    cacheValid_ = 0;
}

int ArrowImageButton::OnControlMouseMove(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    if (inside)
        Platform::Get().SetCursor(CursorShape::Hand);
    // While pressed_ is set, moving does not change the state.
    if (!pressed_)
        SetState(inside ? 1 : 0);
    return inside ? 1 : 0;
}

int ArrowImageButton::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    SetState(2);
    SendMessageW(1, 0, 0);
    return 1;
}

int ArrowImageButton::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    // Read before SetState overwrites it; only a press that started here counts as a click.
    bool wasPressed = state_ == 2;
    bool inside = rect_.PtInRect(pt);
    SetState(inside ? 1 : 0);
    if (inside && wasPressed)
        SendMessageW(2, 0, 0);
    return inside ? 1 : 0;
}

void ArrowImageButton::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void ArrowImageButton::RenderControl(HDC& hdc, CRect rect) {
    if (image_ && imageWidth_ > 0) {
        DrawImageFrameIndex(hdc, rect, state_);
        return;
    }
    // Grey when disabled, slate when normal, blue when hovered or pressed.
    ARGB colour = state_ == 3 ? 0xFFB4B4B4 : state_ == 0 ? 0xFF8A8F98 : 0xFF4BA5C9;
    DCSave save(hdc);
    cairo_t* cr = hdc->Cairo();
    double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
    // The chevron spans 60% of the width and 50% of the height.
    double hw = rect.Width() * 0.3, hh = rect.Height() * 0.25;
    double tip = up_ ? cy - hh : cy + hh, base = up_ ? cy + hh : cy - hh;
    cairo_move_to(cr, cx - hw, base);
    cairo_line_to(cr, cx, tip);
    cairo_line_to(cr, cx + hw, base);
    MRender::SetSource(hdc, colour);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace VKUI
