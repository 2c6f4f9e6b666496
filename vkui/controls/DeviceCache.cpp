/*
 * Keeps an offscreen ARGB image of one control area at the pixel density of the surface it is
 * drawn to. Ensure creates the image, or recreates it when the area's size or the density changes,
 * and only shifts its origin for a pure move. CopyFrom fills part of it from another context, and
 * CopyTo copies part of it onto a target inside a clip.
 */
#include "vkui/controls/DeviceCache.h"

#include <cairo.h>

#include <cmath>

namespace VKUI {

// Measures a logical pixel in device pixels. Device scale 2 with no transformation gives (1,0) × 2
// = 2; a 1.5 scaling transformation on top gives 3. A null context or a near-zero result gives 1.
double DeviceCache::DensityOf(HDC dc) {
    if (!dc)
        return 1.0;
    // One logical pixel measured in device pixels of the target surface: covers both a
    // surface device scale and a scaling transformation of the context.
    double dx = 1.0, dy = 0.0;
    cairo_user_to_device_distance(dc->Cairo(), &dx, &dy);
    double sx = 1.0, sy = 1.0;
    cairo_surface_get_device_scale(dc->Target(), &sx, &sy);
    double density = std::hypot(dx, dy) * sx;
    return density > 0.01 ? density : 1.0;
}

// Returns true when a new, empty surface was made and must be drawn into; false when the existing
// one is kept, with only its origin moved if the area moved.
bool DeviceCache::Ensure(HDC target, const CRect& area) {
    double density = DensityOf(target);
    if (dc_ && area.Width() == area_.Width() && area.Height() == area_.Height() &&
        std::abs(density - density_) < 1e-6) {
        if (area.left != area_.left || area.top != area_.top) {
            dc_->SetOrigin(area.left, area.top);
            area_ = area;
        }
        return false;
    }
    // Device-pixel size rounded up, at least 1: 101 logical pixels at 1.5 become 152.
    int w = std::max(1, static_cast<int>(std::ceil(area.Width() * density)));
    int h = std::max(1, static_cast<int>(std::ceil(area.Height() * density)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_set_device_scale(s, density, density);
    dc_ = std::make_unique<DC>(s, area.left, area.top);
    cairo_surface_destroy(s);
    area_ = area;
    density_ = density;
    return true;
}

void DeviceCache::CopyFrom(HDC source, const CRect& from, CPoint to) {
    if (!dc_ || !source || from.IsRectEmpty())
        return;
    // Pending drawing on the source is flushed before its pixels are read.
    cairo_surface_flush(source->Target());
    cairo_t* cr = dc_->Cairo();
    cairo_save(cr);
    // SOURCE replaces the pixels, alpha included, instead of blending over the old cache content.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Source client point `from.TopLeft()` lands on cache client point `to`.
    cairo_set_source_surface(cr, source->Target(), to.x - from.left + source->OriginX(),
                             to.y - from.top + source->OriginY());
    cairo_rectangle(cr, to.x, to.y, from.Width(), from.Height());
    cairo_fill(cr);
    cairo_restore(cr);
}

void DeviceCache::CopyTo(HDC target, const CRect& from, CPoint to, const CRect& clip) const {
    if (!dc_ || !target)
        return;
    CRect dst(to.x, to.y, to.x + from.Width(), to.y + from.Height());
    // Only the part of the destination inside clip is written; nothing is drawn when they do not
    // meet.
    CRect r = CRect::Intersect(dst, clip);
    if (r.IsRectEmpty())
        return;
    cairo_surface_flush(dc_->Target());
    cairo_t* cr = target->Cairo();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Cache client point `from.TopLeft()` lands on target client point `to`.
    cairo_set_source_surface(cr, dc_->Target(), to.x - from.left + dc_->OriginX(),
                             to.y - from.top + dc_->OriginY());
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace VKUI
