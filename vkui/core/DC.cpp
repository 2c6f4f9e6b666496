/*
 * Wraps a Cairo surface in a context that draws in client coordinates. The constructor reads the
 * surface's device scale to get a logical size and shifts the context by the negative origin.
 * CreateImage builds an image surface and leaves the DC as its owner. DCSave brackets a block with
 * cairo_save and cairo_restore.
 */
#include "vkui/core/DC.h"

#include <cairo.h>

#include <cmath>

namespace VKUI {

DC::DC(cairo_surface_t* target, int originX, int originY)
    : target_(cairo_surface_reference(target)), originX_(originX), originY_(originY) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(target, &sx, &sy);
    scale_ = sx > 0 ? sx : 1.0;
    // The logical size rounds to the nearest pixel: a 300-pixel surface gives 150 at scale 2 and
    // 200 at scale 1.5.
    width_ = static_cast<int>(cairo_image_surface_get_width(target) / scale_ + 0.5);
    height_ = static_cast<int>(cairo_image_surface_get_height(target) / scale_ + 0.5);
    cr_ = cairo_create(target_);
    cairo_translate(cr_, -originX_, -originY_);
}

DC::~DC() {
    cairo_destroy(cr_);
    cairo_surface_destroy(target_);
}

std::unique_ptr<DC> DC::CreateImage(int width, int height, int originX, int originY, double scale) {
    if (!(scale > 0))
        scale = 1.0;
    int w = width < 1 ? 1 : width, h = height < 1 ? 1 : height;
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(w * scale)),
                                   static_cast<int>(std::ceil(h * scale)));
    cairo_surface_set_device_scale(s, scale, scale);
    auto dc = std::make_unique<DC>(s, originX, originY);
    // The DC took its own reference, so dropping the creation reference leaves the DC as sole
    // owner.
    cairo_surface_destroy(s);
    return dc;
}

void DC::SetOrigin(int originX, int originY) {
    // Resetting to identity before translating keeps offsets from adding up across calls.
    cairo_identity_matrix(cr_);
    originX_ = originX;
    originY_ = originY;
    cairo_translate(cr_, -originX_, -originY_);
}

DCSave::DCSave(HDC dc) : dc_(dc) {
    cairo_save(dc_->Cairo());
}
DCSave::~DCSave() {
    cairo_restore(dc_->Cairo());
}

}  // namespace VKUI
