// Composing pictures of the drawn skin the way the toolkit draws them: natural size, frames
// of strips, stretched, or as nine-grids. The page previews and the user guides build their
// window pictures with it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Draw.h"

namespace skingen {

// The drawn pictures of a skin folder at one resolution (the @2x twins above 1x).
class SkinPictures {
public:
    SkinPictures(std::string dir, double scale);
    ~SkinPictures();
    SkinPictures(const SkinPictures&) = delete;
    SkinPictures& operator=(const SkinPictures&) = delete;
    // Null (and reported once) when the picture is missing.
    cairo_surface_t* Get(const std::string& name);
    double Scale() const { return scale_; }
    bool Missing() const { return missing_; }

private:
    std::string dir_;
    double scale_;
    std::map<std::string, cairo_surface_t*> cache_;
    bool missing_ = false;
};

// Draws skin pictures and texts onto a context in the window's logical pixels.
class Mock {
public:
    Mock(cairo_t* cr, SkinPictures& pics) : cr_(cr), pics_(pics) {}

    // Frame `frame` of an n-frame strip, at natural size at (x, y).
    void Pic(const std::string& name, double x, double y, int frames = 1, int frame = 0);
    // The whole picture stretched over `b`.
    void Stretch(const std::string& name, const Box& b);
    // Frame `frame` of a strip drawn as a nine-grid with `border` over `b`.
    void Nine(const std::string& name, const Box& b, int border, int frames = 1, int frame = 0);
    // One line of text in `b`, clipped to it; `argb` as the program gives its colours.
    void Text(const std::wstring& text, const Box& b, double size, std::uint32_t argb,
              TextStyle::Align align = TextStyle::Left, int weight = 400);
    // Text wrapped to the width of `b`, centred both ways.
    void Paragraph(const std::wstring& text, const Box& b, double size, std::uint32_t argb);
    cairo_t* Cr() const { return cr_; }

private:
    void Part(cairo_surface_t* s, double sx, double sy, double sw, double sh, const Box& d);
    cairo_t* cr_;
    SkinPictures& pics_;
};

// The window's text `id` in `languageId`.
std::wstring T(int id, int languageId);

}  // namespace skingen
