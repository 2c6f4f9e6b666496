/*
 * Loads skin PNGs from a folder at one resolution, caching each under the name it was asked for,
 * and draws them onto a cairo context in logical pixels: whole, as strip frames, stretched or as
 * nine-grids. Every picture call ends in Part, which maps a source rectangle given in logical
 * pixels onto a destination box. Texts go through the shared text helpers. A SkinPictures must
 * outlive each Mock that refers to it, since the surfaces it hands out are destroyed with it.
 */
#include "MockCanvas.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SkinManifest.h"
#include "app/features/text/LocalText.h"

namespace skingen {

SkinPictures::SkinPictures(std::string dir, double scale) : dir_(std::move(dir)), scale_(scale) {}

SkinPictures::~SkinPictures() {
    // Missing pictures are cached as null, so only real surfaces are destroyed here.
    for (auto& [name, s] : cache_)
        if (s)
            cairo_surface_destroy(s);
}

cairo_surface_t* SkinPictures::Get(const std::string& name) {
    auto it = cache_.find(name);
    // A hit returns at once, even a cached null, so a missing picture is reported once per name.
    if (it != cache_.end())
        return it->second;
    std::string file = NormalizeSkinName(name);
    if (scale_ > 1) {
        auto dot = file.rfind('.');
        file = file.substr(0, dot) + "@2x" + file.substr(dot);
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir_ + "/" + file).c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        s = nullptr;
        missing_ = true;
        std::fprintf(stderr, "skingen: %s/%s is missing\n", dir_.c_str(), file.c_str());
    } else {
        // Lets a document store a picture once, however often it is drawn.
        std::string id = "skin:" + file;
        // Cairo takes this buffer and calls free on it when the mime data is dropped along with
        // the surface.
        unsigned char* copy = static_cast<unsigned char*>(malloc(id.size()));
        memcpy(copy, id.data(), id.size());
        cairo_surface_set_mime_data(s, CAIRO_MIME_TYPE_UNIQUE_ID, copy, id.size(), free, copy);
    }
    cache_[name] = s;
    return s;
}

void Mock::Pic(const std::string& name, double x, double y, int frames, int frame) {
    cairo_surface_t* s = pics_.Get(name);
    if (!s)
        return;
    double s1 = pics_.Scale();
    // Frame width in logical pixels: a 192-pixel strip of 3 frames loaded at 2x gives 192 / 3 / 2
    // = 32, and frame 2 starts at 64.
    double fw = cairo_image_surface_get_width(s) / frames / s1;
    double h = cairo_image_surface_get_height(s) / s1;
    Part(s, frame * fw, 0, fw, h, {x, y, fw, h});
}

void Mock::Stretch(const std::string& name, const Box& b) {
    cairo_surface_t* s = pics_.Get(name);
    if (!s)
        return;
    double s1 = pics_.Scale();
    Part(s, 0, 0, cairo_image_surface_get_width(s) / s1, cairo_image_surface_get_height(s) / s1, b);
}

void Mock::Nine(const std::string& name, const Box& b, int border, int frames, int frame) {
    cairo_surface_t* s = pics_.Get(name);
    if (!s)
        return;
    double s1 = pics_.Scale();
    double fw = cairo_image_surface_get_width(s) / frames / s1;
    double h = cairo_image_surface_get_height(s) / s1;
    double sx = frame * fw, k = border;
    // Cut lines in the source frame and in the box. With border 4, a 32 x 24 frame and a 100-wide
    // box, xs is {0, 4, 28, 32} and dx is b.x plus 0, 4, 96 and 100. Corners keep their size,
    // edges stretch one way and the centre stretches both ways.
    const double xs[4] = {0, k, fw - k, fw}, ys[4] = {0, k, h - k, h};
    const double dx[4] = {b.x, b.x + k, b.Right() - k, b.Right()};
    const double dy[4] = {b.y, b.y + k, b.Bottom() - k, b.Bottom()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Part(s, sx + xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j],
                 {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]});
}

void Mock::Text(const std::wstring& text, const Box& b, double size, std::uint32_t argb,
                TextStyle::Align align, int weight) {
    // The alpha byte is dropped; only the RGB part sets the colour.
    TextStyle t{size, weight, Colour::Rgb(argb & 0xFFFFFF)};
    t.align = align;
    cairo_save(cr_);
    cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    cairo_clip(cr_);
    DrawText(cr_, ToUtf8(text), b, t);
    cairo_restore(cr_);
}

void Mock::Paragraph(const std::wstring& text, const Box& b, double size, std::uint32_t argb) {
    TextStyle t{size, 400, Colour::Rgb(argb & 0xFFFFFF)};
    t.align = TextStyle::Centre;
    DrawWrappedText(cr_, ToUtf8(text), b, t);
}

void Mock::Part(cairo_surface_t* s, double sx, double sy, double sw, double sh, const Box& d) {
    if (sw <= 0 || sh <= 0 || d.w <= 0 || d.h <= 0)
        return;
    double s1 = pics_.Scale();
    cairo_save(cr_);
    cairo_rectangle(cr_, d.x, d.y, d.w, d.h);
    cairo_clip(cr_);
    cairo_translate(cr_, d.x, d.y);
    // The source is in device pixels, so the factor also divides by the scale. A 32-wide part
    // loaded at 2x is 64 pixels, and over a 64-wide box the factor is 64 / 32 / 2 = 1.
    cairo_scale(cr_, d.w / sw / s1, d.h / sh / s1);
    if (cairo_surface_get_type(cairo_get_target(cr_)) != CAIRO_SURFACE_TYPE_IMAGE) {
        // Documents store the whole picture once and show its parts through clips.
        cairo_set_source_surface(cr_, s, -sx * s1, -sy * s1);
        cairo_paint(cr_);
        cairo_restore(cr_);
        return;
    }
    // Sample only the part itself, its edge pixels repeated: scaling a part must not blend in
    // the neighbouring frame or the transparency around the picture.
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(s, sx * s1, sy * s1, sw * s1, sh * s1);
    cairo_set_source_surface(cr_, part, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_paint(cr_);
    cairo_surface_destroy(part);
    cairo_restore(cr_);
}

std::wstring T(int id, int languageId) {
    return vekora::GetLocalText(id, languageId);
}

}  // namespace skingen
