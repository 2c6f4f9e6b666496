// A decoded picture (premultiplied ARGB), shared through the image cache.
//
// Width() and Height() are logical pixels. A HiDPI twin ("name@2x.png") holds two device
// pixels per logical pixel: its surface carries that as Cairo device scale, so it draws at
// the same logical size as the plain picture, with the finer pixels.
#pragma once

#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace VKUI {

class Image {
public:
    // Takes ownership of one reference to `surface`.
    explicit Image(cairo_surface_t* surface);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Null when the file is missing or not a PNG.
    static std::unique_ptr<Image> FromFile(const std::string& path);
    static std::unique_ptr<Image> FromPngBytes(const unsigned char* data, std::size_t size);
    static std::unique_ptr<Image> Create(int width, int height);
    // A skin picture for a display of `scale` device pixels per logical pixel: above 1 the
    // "@2x" twin (name@2x.png beside name.png) when it exists, else the plain picture.
    static std::unique_ptr<Image> FromSkinFile(const std::string& path, double scale);
    // "dir/name@2x.png" for "dir/name.png".
    static std::string TwinPath(const std::string& path);
    // Device pixels per logical pixel of the picture (2 for a twin).
    double Scale() const { return scale_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    cairo_surface_t* Surface() const { return surface_; }

private:
    cairo_surface_t* surface_;
    int width_;
    int height_;
    double scale_ = 1.0;
};

using GpImage = Image;
using HBITMAP = Image*;

}  // namespace VKUI
