// Drawing kit of the painters: a canvas in logical pixels at a chosen resolution, and the
// few shapes, fills and texts every picture is made of. Painters draw in logical pixels;
// the canvas scale (1 or 2) maps them to device pixels, so a @2x twin is drawn with the
// same code at twice the resolution, never upscaled.
#pragma once

#include <string>

#include "Theme.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace skingen {

class Canvas {
public:
    // A transparent ARGB canvas of width x height logical pixels at `scale`.
    Canvas(int width, int height, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    cairo_surface_t* Surface() const { return surface_; }
    double Scale() const { return scale_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool WritePng(const std::string& path) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    double scale_;
    int width_, height_;
};

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double Right() const { return x + w; }
    double Bottom() const { return y + h; }
    double Cx() const { return x + w / 2; }
    double Cy() const { return y + h / 2; }
    Box Inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    Box Inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
};

void SetColour(cairo_t* cr, const Colour& c);
// Path of a rectangle with rounded corners (radius clamped to half the shorter side).
void RoundRectPath(cairo_t* cr, const Box& b, double radius);
// Per-corner radii: top-left, top-right, bottom-right, bottom-left.
void RoundRectPath(cairo_t* cr, const Box& b, double tl, double tr, double br, double bl);
void FillRoundRect(cairo_t* cr, const Box& b, double radius, const Colour& c);
// A one-pixel border lying inside `b`.
void StrokeRoundRectInside(cairo_t* cr, const Box& b, double radius, const Colour& c,
                           double width = 1.0);
void FillVerticalGradient(cairo_t* cr, const Box& b, double radius, const Colour& top,
                          const Colour& bottom);
// A soft shadow below a rounded rectangle: layered translucent outlines, darkest at the
// shape, fading out over `blur` pixels, shifted down by `dy`.
void SoftShadow(cairo_t* cr, const Box& b, double radius, double blur, double dy, double alpha);

struct TextStyle {
    double size = 13;  // pixels
    int weight = 400;  // 400 regular, 500 medium, 700 bold
    Colour colour;
    enum Align { Left, Centre, Right } align = Centre;
    double letterSpacing = 0;  // pixels
};

// Draws one line of UTF-8 text centred vertically in `b` (aligned horizontally as asked);
// returns the drawn width.
double DrawText(cairo_t* cr, const std::string& utf8, const Box& b, const TextStyle& style);
// Text wrapped to the width of `b`, centred vertically in it, aligned as asked.
void DrawWrappedText(cairo_t* cr, const std::string& utf8, const Box& b, const TextStyle& style);
// The width and height of one line of text.
void MeasureText(cairo_t* cr, const std::string& utf8, const TextStyle& style, double* w,
                 double* h);

// Sets crisp text rendering for raster targets (grey anti-aliasing, slight hinting, no
// metric hinting so that both resolutions lay text out alike).
void UseRasterTextOptions(cairo_t* cr);

std::string ToUtf8(const std::wstring& text);

}  // namespace skingen
