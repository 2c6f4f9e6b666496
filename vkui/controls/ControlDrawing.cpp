/*
 * Holds drawing helpers shared by the controls. They cover the focus mark and the test for whether
 * to show it, plain buttons and check boxes for when no picture is set, and tinted images. They
 * also cover text drawn only when visible, plus the state-to-frame and activation-key rules used
 * in the controls' state handling.
 */
#include "vkui/controls/ControlDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "vkui/core/MControl.h"
#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

bool ShowsFocusMark(const MControl* control) {
    // All four must hold: a control, a manager, keyboard focus on this control, and the manager
    // reporting focus as visible.
    return control && control->GetManager() && control->IsFocusControl() &&
           control->GetManager()->IsFocusVisible();
}

void DrawFocusMark(HDC dc, const CRect& rect) {
    // A rect under 4 pixels on either side is too small for the 4-pixel corner radius, so nothing
    // is drawn.
    if (rect.Width() < 4 || rect.Height() < 4)
        return;
    MRender::DrawRoundRectange(dc, rect.left, rect.top, rect.Width(), rect.Height(), 4,
                               kAccentColor, 2);
}

void DrawFallbackButton(HDC dc, const CRect& rect, int state, bool accent) {
    static const ARGB kFill[4] = {0xFEF2F2F2, 0xFEE6E6E6, 0xFED2D2D2, 0xFEF7F7F7};
    static const ARGB kBorder[4] = {0xFEB4B4B4, 0xFE969696, 0xFE787878, 0xFED7D7D7};
    // States outside 0–3 are clamped, so the tables are never indexed out of range.
    int s = std::clamp(state, 0, 3);
    ARGB fill = kFill[s], border = kBorder[s];
    // The accent style replaces both fill and border, except in the disabled state 3.
    if (accent && s != 3) {
        fill = kAccentColor;
        border = fill;
    }
    // The radius is at most 6 and at most half the shorter side: a 30x8 button gets 4.
    int radius = std::min(6, std::min(rect.Width(), rect.Height()) / 2);
    MRender::DrawRoundRectange(dc, rect.left, rect.top, rect.Width(), rect.Height(), radius, fill,
                               1, true);
    MRender::DrawRoundRectange(dc, rect.left, rect.top, rect.Width(), rect.Height(), radius, border,
                               1);
}

void DrawFallbackCheck(HDC dc, const CRect& box, int state, bool round) {
    // The state packs "checked" (4 and above) with the visual state in the low two bits, so 6 is
    // checked and pressed.
    bool checked = state >= 4;
    int s = state & 3;
    ARGB border = s == 3 ? 0xFEC8C8C8 : s == 0 ? 0xFE8C8C8C : 0xFE5A5A5A;
    ARGB fill = s == 2 ? 0xFEE6E6E6 : 0xFEFFFFFF;
    ARGB mark = s == 3 ? 0xFEB4B4B4 : kAccentColor;
    int radius = round ? box.Width() / 2 : 3;
    MRender::DrawRoundRectange(dc, box.left, box.top, box.Width(), box.Height(), radius, fill, 1,
                               true);
    MRender::DrawRoundRectange(dc, box.left, box.top, box.Width(), box.Height(), radius, border, 1);
    if (!checked)
        return;
    if (round) {
        CRect dot = box;
        // Shrinking by a quarter on each side leaves a dot half the size of the box.
        dot.DeflateRect(box.Width() / 4, box.Height() / 4);
        MRender::DrawRoundRectange(dc, dot.left, dot.top, dot.Width(), dot.Height(),
                                   dot.Width() / 2, mark, 1, true);
        return;
    }
    DCSave save(dc);
    cairo_t* cr = dc->Cairo();
    double w = box.Width(), h = box.Height();
    cairo_move_to(cr, box.left + w * 0.22, box.top + h * 0.52);
    cairo_line_to(cr, box.left + w * 0.42, box.top + h * 0.72);
    cairo_line_to(cr, box.left + w * 0.78, box.top + h * 0.30);
    // The line width is an eighth of the box width but at least 1.5.
    cairo_set_line_width(cr, std::max(1.5, w / 8));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    MRender::SetSource(dc, mark);
    cairo_stroke(cr);
}

void TintImage(HDC dc, const Image* image, const CRect& r, int sx, int sy, int sw, int sh,
               ARGB tint) {
    if (!dc || !image || r.IsRectEmpty() || sw <= 0 || sh <= 0)
        return;
    DCSave save(dc);
    cairo_t* cr = dc->Cairo();
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_clip(cr);
    cairo_translate(cr, r.left, r.top);
    // Scales the source rectangle onto r: sw = 16 drawn on a 32-wide r is doubled.
    cairo_scale(cr, static_cast<double>(r.Width()) / sw, static_cast<double>(r.Height()) / sh);
    cairo_surface_t* sub = cairo_surface_create_for_rectangle(image->Surface(), sx, sy, sw, sh);
    MRender::SetSource(dc, tint);
    // Masking uses only the image's alpha, so every visible pixel takes the tint colour.
    cairo_mask_surface(cr, sub, 0, 0);
    cairo_surface_destroy(sub);
}

void DrawGdiText(HDC dc, const CRect& rect, const CString& text, ARGB colour, const FontSpec& font,
                 unsigned format) {
    // A colour with zero alpha draws nothing; any other alpha is drawn fully opaque.
    if ((colour >> 24) == 0)
        return;
    MRender::DrawTextW(dc, rect, text, colour | 0xFF000000u, font, format);
}

int StateFrame(int state, int frames) {
    // A state beyond the strip falls back to frame 0: state 3 with 2 frames gives 0.
    return state >= 0 && state < frames ? state : 0;
}

bool IsActivationKey(unsigned vk, unsigned modifiers) {
    return (vk == VK_SPACE || vk == VK_RETURN) && modifiers == 0;
}

}  // namespace VKUI
