/*
 * Implements the scaled Cairo back buffer and the conversions between logical and device
 * rectangles.
 */
#include "vkui/platform/BackBuffer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace VKUI {

// Left and top are floored and right and bottom are ceiled, so partly covered pixels count: (1, 1,
// 3, 3) at scale 1.5 becomes (1, 1, 5, 5).
CRect ToDevice(const CRect& r, double s) {
    return {static_cast<int>(std::floor(r.left * s)), static_cast<int>(std::floor(r.top * s)),
            static_cast<int>(std::ceil(r.right * s)), static_cast<int>(std::ceil(r.bottom * s))};
}

CRect ToLogical(const CRect& r, double s) {
    return {static_cast<int>(std::floor(r.left / s)), static_cast<int>(std::floor(r.top / s)),
            static_cast<int>(std::ceil(r.right / s)), static_cast<int>(std::ceil(r.bottom / s))};
}

BackBuffer::BackBuffer(int width, int height, double scale)
    : width_(std::max(1, width)), height_(std::max(1, height)), scale_(scale > 0 ? scale : 1.0) {
    pixelWidth_ = std::max(1, static_cast<int>(std::ceil(width_ * scale_)));
    pixelHeight_ = std::max(1, static_cast<int>(std::ceil(height_ * scale_)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth_, pixelHeight_);
    cairo_surface_set_device_scale(surface_, scale_, scale_);
    stride_ = cairo_image_surface_get_stride(surface_);
}

BackBuffer::~BackBuffer() {
    cairo_surface_destroy(surface_);
}

std::uint32_t* BackBuffer::Row(int y) {
    // y is a device row, and the stride comes from Cairo rather than from 4 * PixelWidth.
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_) + y * stride_);
}

const std::uint32_t* BackBuffer::Row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                  y * stride_);
}

CRect BackBuffer::DeviceRect(const CRect& logical) const {
    return CRect::Intersect(ToDevice(logical, scale_), CRect(0, 0, pixelWidth_, pixelHeight_));
}

void BackBuffer::Flush() {
    cairo_surface_flush(surface_);
}
void BackBuffer::MarkDirty() {
    cairo_surface_mark_dirty(surface_);
}

}  // namespace VKUI
