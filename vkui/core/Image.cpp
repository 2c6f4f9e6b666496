/*
 * Owns one reference to a Cairo image surface and derives its logical size from the device scale.
 * The factories load a PNG from a path or from memory, or make a blank surface. On HiDPI displays
 * FromSkinFile prefers an "@2x" twin tagged with device scale 2, so it draws at the plain
 * picture's logical size.
 */
#include "vkui/core/Image.h"

#include <cairo.h>

#include <cstring>

namespace VKUI {

Image::Image(cairo_surface_t* surface) : surface_(surface) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(surface, &sx, &sy);
    scale_ = sx > 0 ? sx : 1.0;
    // A 64-pixel-wide twin at scale 2 gives a width of 32.
    width_ = static_cast<int>(cairo_image_surface_get_width(surface) / scale_ + 0.5);
    height_ = static_cast<int>(cairo_image_surface_get_height(surface) / scale_ + 0.5);
}

std::string Image::TwinPath(const std::string& path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + "@2x";
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

std::unique_ptr<Image> Image::FromSkinFile(const std::string& path, double scale) {
    if (scale > 1.0) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(TwinPath(path).c_str());
        // A failed load comes back as a surface in an error state, so the status is checked and
        // that surface is released before falling back.
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_set_device_scale(s, 2.0, 2.0);
            return std::make_unique<Image>(s);
        }
        cairo_surface_destroy(s);
    }
    // A scale of 1 or less, or a missing twin, falls back to the plain file, which may itself give
    // null.
    return FromFile(path);
}

Image::~Image() {
    cairo_surface_destroy(surface_);
}

std::unique_ptr<Image> Image::FromFile(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return std::make_unique<Image>(s);
}

namespace {
struct ByteReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};
cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<ByteReader*>(closure);
    // pos never exceeds size, so the subtraction cannot wrap. A request past the end fails the
    // whole decode, which is then reported as null.
    if (r->size - r->pos < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::unique_ptr<Image> Image::FromPngBytes(const unsigned char* data, std::size_t size) {
    if (!data || size == 0)
        return nullptr;
    ByteReader reader{data, size, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return std::make_unique<Image>(s);
}

std::unique_ptr<Image> Image::Create(int width, int height) {
    // Sizes below 1 are raised to 1, so Create(0, 5) gives a 1x5 surface.
    return std::make_unique<Image>(cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, width < 1 ? 1 : width, height < 1 ? 1 : height));
}

}  // namespace VKUI
