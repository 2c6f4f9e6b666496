/*
 * Supports off-screen drawing at a target's device scale. A caller reads the target DC's scale,
 * creates a logical-size surface carrying that scale, draws into it and copies it back by client
 * rect. The pixel readers turn a surface's premultiplied pixels into unpremultiplied ARGB, mapping
 * logical points to device pixels first.
 */
#include "vkui/controls/ScaledSurface.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace VKUI {

double SurfaceScale(HDC dc) {
    if (!dc || !dc->Target())
        return 1.0;
    double sx = 1.0, sy = 1.0;
    cairo_surface_get_device_scale(dc->Target(), &sx, &sy);
    // Only the x scale is returned, and a non-positive value falls back to 1.
    return sx > 0 ? sx : 1.0;
}

std::unique_ptr<DC> CreateScaledDC(int width, int height, int originX, int originY, double scale) {
    if (!(scale > 0))
        scale = 1.0;
    // Sizes below 1 become 1, and the device size rounds up. For example, 33 x 20 at scale 1.5
    // gives 50 x 30 device pixels.
    int w = std::max(1, width), h = std::max(1, height);
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(w * scale)),
                                   static_cast<int>(std::ceil(h * scale)));
    cairo_surface_set_device_scale(s, scale, scale);
    auto dc = std::make_unique<DC>(s, originX, originY);
    cairo_surface_destroy(s);
    return dc;
}

void CopySurface(HDC to, HDC from, const CRect& area) {
    if (!to || !from || area.IsRectEmpty())
        return;
    // Flushing makes pending drawing on the source visible before it is read.
    cairo_surface_flush(from->Target());
    cairo_t* cr = to->Cairo();
    cairo_save(cr);
    // SOURCE replaces the destination pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The source is placed at its own origin so both DCs line up in client coordinates.
    cairo_set_source_surface(cr, from->Target(), from->OriginX(), from->OriginY());
    cairo_rectangle(cr, area.left, area.top, area.Width(), area.Height());
    cairo_fill(cr);
    cairo_restore(cr);
}

std::uint32_t ReadSurfacePixel(cairo_surface_t* surface, int x, int y) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return 0;
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (x < 0 || y < 0 || x >= w || y >= h)
        return 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data)
        return 0;
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(
        data + y * cairo_image_surface_get_stride(surface))[x];
    // Pictures without an alpha channel load as RGB24, whose top byte means nothing.
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24)
        return p | 0xFF000000u;
    // Cairo stores premultiplied colour. Fully transparent pixels return 0, and opaque ones need
    // no division.
    unsigned a = p >> 24;
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    // Each channel is divided back by alpha with rounding and capped at 255. For example, a = 128
    // and c = 64 give (16320 + 64) / 128 = 128.
    auto un = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

std::uint32_t ReadLogicalPixel(cairo_surface_t* surface, int x, int y) {
    if (!surface)
        return 0;
    double sx = 1.0, sy = 1.0;
    cairo_surface_get_device_scale(surface, &sx, &sy);
    // The centre of the logical pixel is mapped to device pixels. For example, at scale 2, x = 3
    // reads device pixel floor(3.5 * 2) = 7.
    return ReadSurfacePixel(surface, static_cast<int>(std::floor((x + 0.5) * sx)),
                            static_cast<int>(std::floor((y + 0.5) * sy)));
}

}  // namespace VKUI
