/*
 * Implements the static drawing helpers on Cairo, each drawing through the Cairo context of a DC.
 * The fills, shapes and copies wrap their work in DCSave or cairo_save/cairo_restore, so the
 * caller's Cairo state is restored afterwards. DrawImage is the image primitive: the nine-grid
 * routine is built from calls to it. The transition routines copy one DC onto another strip by
 * strip, taking each strip's opacity from TransitionAlpha.
 */
#include "vkui/core/MRender.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vkui/core/Manager.h"
#include "vkui/core/Resources.h"
#include "vkui/core/TextUtil.h"

namespace VKUI {

void MRender::SetSource(HDC dc, ARGB c) {
    // Unpacks 0xAARRGGBB into Cairo's 0..1 channels. Example: 0x80FF0000 gives red 1, green 0,
    // blue 0 and alpha 128/255, about 0.5.
    cairo_set_source_rgba(dc->Cairo(), ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                          (c & 0xFF) / 255.0, ((c >> 24) & 0xFF) / 255.0);
}

std::unique_ptr<Image> MRender::LoadImageFromFile(const std::wstring& path) {
    // Image::FromFile takes a UTF-8 path, so the wide path is converted first.
    return Image::FromFile(ToUtf8(path));
}

std::unique_ptr<Image> MRender::LoadImageFromIDResource(unsigned resId, const wchar_t* type,
                                                        int module) {
    std::vector<unsigned char> bytes;
    // A null type defaults to "PNG", and the bytes are decoded as PNG whatever the type; a missing
    // resource gives nullptr.
    if (!FindResource(module, resId, type ? type : L"PNG", bytes))
        return nullptr;
    return Image::FromPngBytes(bytes.data(), bytes.size());
}

std::unique_ptr<Image> MRender::CreateARGB32Bitmap(int width, int height) {
    return Image::Create(width, height);
}

void MRender::BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy) {
    if (!dst || !src)
        return;
    // Flushes pending drawing on src so Cairo reads its current pixels.
    cairo_surface_flush(src->Target());
    cairo_t* cr = dst->Cairo();
    cairo_save(cr);
    // SOURCE replaces the destination pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // src client point (sx, sy) lands on dst client point (x, y).
    cairo_set_source_surface(cr, src->Target(), x - (sx - src->OriginX()),
                             y - (sy - src->OriginY()));
    // Example: with src origin 0, sx 10 and x 50, the surface is placed at 40, so src pixel 10
    // lands at 50; only the width x height area is filled.
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
}

void MRender::FillSolidRect(HDC dc, const CRect& r, COLORREF colour) {
    if (!dc)
        return;
    DCSave save(dc);
    // SOURCE writes the colour as is, replacing even transparent pixels of a layered surface.
    cairo_set_operator(dc->Cairo(), CAIRO_OPERATOR_SOURCE);
    // COLORREF keeps blue in the low byte, so it is converted to ARGB with full alpha first.
    SetSource(dc, ColorRefToArgb(colour, 255));
    cairo_rectangle(dc->Cairo(), r.left, r.top, r.Width(), r.Height());
    cairo_fill(dc->Cairo());
}

void MRender::FillSolidRect(HDC dc, int x, int y, int w, int h, COLORREF colour) {
    FillSolidRect(dc, CRect(x, y, x + w, y + h), colour);
}

void MRender::DrawColor(HDC dc, const CRect& r, ARGB colour) {
    // Unlike FillSolidRect this blends with the default operator, so a half-transparent colour
    // tints what lies below; alpha 0 would draw nothing and is skipped.
    if (!dc || (colour >> 24) == 0)
        return;
    DCSave save(dc);
    SetSource(dc, colour);
    cairo_rectangle(dc->Cairo(), r.left, r.top, r.Width(), r.Height());
    cairo_fill(dc->Cairo());
}

void MRender::DrawGradient(HDC dc, const CRect& r, ARGB from, ARGB to, bool vertical) {
    if (!dc || r.IsRectEmpty())
        return;
    DCSave save(dc);
    // Only the gradient's axis matters. A vertical gradient runs from top to bottom at x 0 and is
    // uniform across any x.
    cairo_pattern_t* p = vertical ? cairo_pattern_create_linear(0, r.top, 0, r.bottom)
                                  : cairo_pattern_create_linear(r.left, 0, r.right, 0);
    auto stop = [p](double at, ARGB c) {
        cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0,
                                          ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                          ((c >> 24) & 0xFF) / 255.0);
    };
    stop(0, from);
    stop(1, to);
    cairo_set_source(dc->Cairo(), p);
    cairo_rectangle(dc->Cairo(), r.left, r.top, r.Width(), r.Height());
    cairo_fill(dc->Cairo());
    // The source keeps its own reference, so the pattern is released after the fill.
    cairo_pattern_destroy(p);
}

void MRender::DrawRoundRectange(HDC dc, int x, int y, int w, int h, int radius, ARGB colour,
                                int penWidth, bool fill) {
    if (!dc || w <= 0 || h <= 0)
        return;
    DCSave save(dc);
    cairo_t* cr = dc->Cairo();
    // A stroke is centred on its path, so outlines are inset by half the pen to keep the whole
    // line inside x..x+w and y..y+h.
    double inset = fill ? 0 : penWidth / 2.0;
    double l = x + inset, t = y + inset, r = x + w - inset, b = y + h - inset;
    // A negative radius becomes 0, and the radius is limited to half the shorter inner side.
    // Example: w 20, h 10 and a pen of 2 give an outline inset of 1, leaving 18 x 8, so the radius
    // is at most 4.
    double rad =
        std::min<double>({static_cast<double>(std::max(radius, 0)), (r - l) / 2, (b - t) / 2});
    cairo_new_sub_path(cr);
    // The four quarter arcs run clockwise from the top-right corner, and Cairo joins them with
    // straight edges.
    cairo_arc(cr, r - rad, t + rad, rad, -M_PI / 2, 0);
    cairo_arc(cr, r - rad, b - rad, rad, 0, M_PI / 2);
    cairo_arc(cr, l + rad, b - rad, rad, M_PI / 2, M_PI);
    cairo_arc(cr, l + rad, t + rad, rad, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    SetSource(dc, colour);
    if (fill) {
        cairo_fill(cr);
    } else {
        // Pen widths below 1 still draw a one-pixel line.
        cairo_set_line_width(cr, std::max(1, penWidth));
        cairo_stroke(cr);
    }
}

CPoint MRender::GetOriginPoint(int w, int h, int cw, int ch, unsigned hAlign, unsigned vAlign) {
    // hAlign 1 centres and 2 right-aligns; vAlign 4 centres and 8 bottom-aligns, matching the DT_
    // flags; any other value gives 0. Example: w 100 and cw 30 centred give x 35; an item wider
    // than the area gets a negative offset.
    int x = hAlign == 1 ? (w - cw) / 2 : hAlign == 2 ? w - cw : 0;
    int y = vAlign == 4 ? (h - ch) / 2 : vAlign == 8 ? h - ch : 0;
    return {x, y};
}

CPoint MRender::GetOriginPoint(const CRect& r, int cw, int ch, unsigned hAlign, unsigned vAlign) {
    return GetOriginPoint(r.Width(), r.Height(), cw, ch, hAlign, vAlign);
}

void MRender::DrawImage(HDC dc, const Image* image, const CRect& r, int sx, int sy, int sw, int sh,
                        double alpha) {
    if (!dc || !image || r.IsRectEmpty() || sw <= 0 || sh <= 0)
        return;
    DCSave save(dc);
    cairo_t* cr = dc->Cairo();
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_clip(cr);
    cairo_translate(cr, r.left, r.top);
    // After the translate and the scale, the source's sw x sh units fill the destination rect
    // exactly. Example: a 100 x 50 rect drawn from a 50 x 50 source scales by 2 horizontally and 1
    // vertically.
    cairo_scale(cr, static_cast<double>(r.Width()) / sw, static_cast<double>(r.Height()) / sh);
    bool scaled = r.Width() != sw || r.Height() != sh;
    // Sample only the source rect (frames of a strip must not bleed into each other) and pad
    // so stretched edge strips do not fade into transparency at their borders.
    cairo_surface_t* sub = cairo_surface_create_for_rectangle(image->Surface(), sx, sy, sw, sh);
    cairo_set_source_surface(cr, sub, 0, 0);
    cairo_pattern_t* p = cairo_get_source(cr);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    // Unscaled draws use nearest sampling, so pixels are copied without smoothing; scaled draws
    // use bilinear.
    cairo_pattern_set_filter(p, scaled ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // In scaled space this clip is the destination rect again, so the padded extension never
    // paints outside it.
    cairo_rectangle(cr, 0, 0, sw, sh);
    cairo_clip(cr);
    // Any alpha below 1 fades the whole image; 1 or more paints it fully opaque.
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    // The sub-surface is released only after the paint has used it.
    cairo_surface_destroy(sub);
}

void MRender::DrawImageFrame(HDC dc, const Image* image, const CRect& rect, int sx, int sy, int sw,
                             int sh, int border) {
    DrawImageFrameMID(dc, image, rect, sx, sy, sw, sh, border, border, border, border);
}

void MRender::DrawImageFrameMID(HDC dc, const Image* image, const CRect& rc, int sx, int sy, int sw,
                                int sh, int l, int t, int r, int b) {
    if (!dc || !image || rc.IsRectEmpty())
        return;
    // Clamping keeps left + right within sw and top + bottom within sh. Example: sw 20, l 15 and r
    // 10 give r 5 and a centre width of 0, so no top edge, bottom edge or centre is drawn.
    l = std::clamp(l, 0, sw), r = std::clamp(r, 0, sw - l);
    t = std::clamp(t, 0, sh), b = std::clamp(b, 0, sh - t);
    int cw = sw - l - r, ch = sh - t - b;  // source centre
    // Destination columns and rows; in a rect smaller than the borders the corners overlap.
    int dl = rc.left, dr = rc.right, dt = rc.top, db = rc.bottom;
    // The max stops the inner edges from running backwards when the rect is smaller than the
    // borders; the edge strips then have zero size, and DrawImage skips them.
    int innerL = dl + l, innerR = std::max(dr - r, innerL), innerT = dt + t,
        innerB = std::max(db - b, innerT);
    // Corners.
    DrawImage(dc, image, {dl, dt, dl + l, dt + t}, sx, sy, l, t);
    DrawImage(dc, image, {dr - r, dt, dr, dt + t}, sx + sw - r, sy, r, t);
    DrawImage(dc, image, {dl, db - b, dl + l, db}, sx, sy + sh - b, l, b);
    DrawImage(dc, image, {dr - r, db - b, dr, db}, sx + sw - r, sy + sh - b, r, b);
    // Edges.
    if (cw > 0) {
        DrawImage(dc, image, {innerL, dt, innerR, dt + t}, sx + l, sy, cw, t);
        DrawImage(dc, image, {innerL, db - b, innerR, db}, sx + l, sy + sh - b, cw, b);
    }
    if (ch > 0) {
        DrawImage(dc, image, {dl, innerT, dl + l, innerB}, sx, sy + t, l, ch);
        DrawImage(dc, image, {dr - r, innerT, dr, innerB}, sx + sw - r, sy + t, r, ch);
    }
    if (cw > 0 && ch > 0)
        DrawImage(dc, image, {innerL, innerT, innerR, innerB}, sx + l, sy + t, cw, ch);
}

int MRender::TransitionAlpha(int i, int n, int a, int b) {
    // s and e are the end opacities, taken from the smaller and the larger percentage. Example: a
    // 0, b 100 and n 10 give s 255 and e 0; because a < b, alpha falls from 255, and row 5 gets
    // 255 - 5*255/10 = 128. With a and b swapped it rises from 0 instead.
    int s = 255 - std::min(a, b) * 255 / 100;
    int e = (100 - std::max(a, b)) * 255 / 100;
    if (n <= 0)
        return s & 0xFF;
    int v = a < b ? s - i * (s - e) / n : e + i * (s - e) / n;
    // The value is wrapped into 0..255 by modulo rather than clamped.
    return ((v % 256) + 256) % 256;
}

namespace {
// Paints one strip of src at alpha/255, with src point (srcX, srcY) landing on the strip's
// top-left corner; the clip limits the paint to the strip.
void CopyStrip(HDC dst, HDC src, const CRect& d, int srcX, int srcY, int alpha) {
    cairo_t* cr = dst->Cairo();
    cairo_save(cr);
    cairo_rectangle(cr, d.left, d.top, d.Width(), d.Height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, src->Target(), d.left - (srcX - src->OriginX()),
                             d.top - (srcY - src->OriginY()));
    cairo_paint_with_alpha(cr, alpha / 255.0);
    cairo_restore(cr);
}
}  // namespace

void MRender::DrawVerticalTransition(HDC dst, HDC src, const CRect& rect, const CRect& srcRect,
                                     int a, int b) {
    if (!dst || !src || rect.IsRectEmpty())
        return;
    // The flush happens once, before the loop. Each row of rect is then painted with its own
    // alpha, so a 40-pixel-high rect costs 40 paints.
    cairo_surface_flush(src->Target());
    int n = rect.Height();
    for (int i = 0; i < n; ++i)
        CopyStrip(dst, src, {rect.left, rect.top + i, rect.right, rect.top + i + 1}, srcRect.left,
                  srcRect.top + i, TransitionAlpha(i, n, a, b));
}

void MRender::DrawHorizontalTransition(HDC dst, HDC src, const CRect& rect, const CRect& srcRect,
                                       int a, int b) {
    if (!dst || !src || rect.IsRectEmpty())
        return;
    // The same as the vertical fade, but column by column across the rect's width.
    cairo_surface_flush(src->Target());
    int n = rect.Width();
    for (int i = 0; i < n; ++i)
        CopyStrip(dst, src, {rect.left + i, rect.top, rect.left + i + 1, rect.bottom},
                  srcRect.left + i, srcRect.top, TransitionAlpha(i, n, a, b));
}

void MRender::DrawRightBottomTransition(HDC dst, HDC src, const CRect& rect, int size) {
    if (!dst || !src || rect.IsRectEmpty() || size <= 0)
        return;
    cairo_surface_flush(src->Target());
    cairo_t* cr = dst->Cairo();
    cairo_save(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(cr);
    // The fade is centred size pixels in from the bottom-right corner: fully opaque there and
    // clear at distance size. Pixels farther away take the last stop's alpha of 0, so src does not
    // reach them.
    double cx = rect.right - size, cy = rect.bottom - size;
    cairo_pattern_t* mask = cairo_pattern_create_radial(cx, cy, 0, cx, cy, size);
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
    // Placed at its origin, src lines up client point for client point with dst, as in BitBlt with
    // equal points.
    cairo_set_source_surface(cr, src->Target(), src->OriginX(), src->OriginY());
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_restore(cr);
}

void MRender::CheckAlphaColor(ARGB& colour) {
    // Example: 0xFF000000 becomes 0xFF000001; the alpha byte is left unchanged.
    if ((colour & 0x00FFFFFF) == 0)
        colour |= 1;
}

bool MRender::SaveBitmapToFile(const Image* bitmap, const std::string& path) {
    // Returns false for a null image or for any Cairo write error.
    return bitmap &&
           cairo_surface_write_to_png(bitmap->Surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool MRender::SaveDCToFile(HDC dc, const std::string& path) {
    return dc && cairo_surface_write_to_png(dc->Target(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace VKUI
