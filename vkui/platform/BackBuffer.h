// The per-window off-screen bitmap every paint goes through.
#pragma once

#include <cstdint>

#include "vkui/platform/Types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VKUI {

// A 32-bit premultiplied ARGB image (Cairo's ARGB32 layout, native endian). The platform owns
// one per window; the paint manager draws into it and the backend presents painted rectangles.
//
// Two coordinate spaces: Width()/Height() and every rectangle the toolkit passes are logical
// pixels (the window's client coordinates); the pixels themselves (Row, PixelWidth) are device
// pixels, Scale() device pixels per logical pixel. The Cairo surface carries the scale as its
// device scale, so drawing through it uses logical coordinates and lands at device resolution.
class BackBuffer {
public:
    BackBuffer(int width, int height, double scale = 1.0);
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    double Scale() const { return scale_; }
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    int Stride() const { return stride_; }
    // Row y in device pixels.
    std::uint32_t* Row(int y);
    const std::uint32_t* Row(int y) const;
    cairo_surface_t* Surface() const { return surface_; }
    // The device pixels a logical rectangle covers (rounded outwards, clipped to the buffer).
    CRect DeviceRect(const CRect& logical) const;
    // Flushes pending Cairo drawing before the pixels are read directly.
    void Flush();
    // Marks direct pixel writes so Cairo re-reads them.
    void MarkDirty();

private:
    int width_;
    int height_;
    double scale_;
    int pixelWidth_;
    int pixelHeight_;
    int stride_ = 0;
    cairo_surface_t* surface_ = nullptr;
};

// Device pixels covered by a logical rectangle at a scale (rounded outwards).
CRect ToDevice(const CRect& logical, double scale);
// Logical pixels covering a device rectangle (rounded outwards).
CRect ToLogical(const CRect& device, double scale);

}  // namespace VKUI
