#include <cairo.h>

#include <cmath>

#include "Brand.h"
#include "Glyphs.h"
#include "Painters.h"

namespace skingen {

void DrawMark(cairo_t* cr, double x, double y, double s) {
    Box b{x, y, s, s};
    double r = s * 0.225;
    Colour top = Theme::Pal("accent").Mix(Colour{1, 1, 1, 1}, 0.18);
    Colour bottom = Theme::Pal("accent-strong");
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + s, y + s);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_new_path(cr);
    RoundRectPath(cr, b, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (s >= 56) {
        // The outline of a keycap around the letter, shown where there is room for it.
        Box cap{x + s * 0.17, y + s * 0.17, s * 0.66, s * 0.66};
        StrokeRoundRectInside(cr, cap, s * 0.13, Colour{1, 1, 1, 0.38}, std::max(1.0, s * 0.035));
    }
    double w = s * (s >= 56 ? 0.095 : 0.12);
    double span = s >= 56 ? 0.17 : 0.21;
    cairo_new_path(cr);
    cairo_move_to(cr, x + s * (0.5 - span), y + s * 0.33);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.68);
    cairo_line_to(cr, x + s * (0.5 + span), y + s * 0.33);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
}

namespace {

double HueToRgb(double v1, double v2, double h) {
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
    if (6 * h < 1)
        return v1 + (v2 - v1) * 6 * h;
    if (2 * h < 1)
        return v2;
    if (3 * h < 2)
        return v1 + (v2 - v1) * (2.0 / 3 - h) * 6;
    return v1;
}

}  // namespace

WheelRgb WheelColourAt(double dx, double dy, double radius) {
    double hue = std::atan2(-dy, dx) / (2 * M_PI);
    if (hue < 0)
        hue += 1;
    double sat = std::min(1.0, std::hypot(dx, dy) / radius);
    const double l = 0.5;
    if (sat == 0)
        return {static_cast<int>(l * 255), static_cast<int>(l * 255), static_cast<int>(l * 255)};
    double v2 = l < 0.5 ? l * (1 + sat) : l + sat - sat * l;
    double v1 = 2 * l - v2;
    return {static_cast<int>(255 * HueToRgb(v1, v2, hue + 1.0 / 3)),
            static_cast<int>(255 * HueToRgb(v1, v2, hue)),
            static_cast<int>(255 * HueToRgb(v1, v2, hue - 1.0 / 3))};
}

void DrawSpinnerFrame(cairo_t* cr, double size, double phase) {
    const int bars = 12;
    double c = size / 2;
    Colour accent = Theme::Pal("accent");
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, size * 0.085);
    for (int i = 0; i < bars; ++i) {
        double a = 2 * M_PI * i / bars - M_PI / 2;
        // The lead bar is in the accent; the ones behind it fade to the grey of the track.
        // Opaque colours, not transparency: a GIF knows only opaque and clear pixels.
        double behind = std::fmod(phase * bars - i + bars, static_cast<double>(bars));
        double k = std::pow(1 - behind / bars, 2.2);
        cairo_move_to(cr, c + std::cos(a) * size * 0.22, c + std::sin(a) * size * 0.22);
        cairo_line_to(cr, c + std::cos(a) * size * 0.4, c + std::sin(a) * size * 0.4);
        SetColour(cr, Theme::Pal("line").Mix(accent, k));
        cairo_stroke(cr);
    }
}

namespace {

bool Logo(const PaintContext& c) {
    Box all = c.All();
    double s = std::min(all.w, all.h);
    if (all.h > all.w * 1.15) {
        // The mark with the word below it.
        DrawMark(c.cr, all.Cx() - all.w / 2, 0, all.w);
        TextStyle t{std::min(9.0, all.h - all.w - 4), 700,
                    Theme::Pal(c.entry.Arg("word", "surface"))};
        t.letterSpacing = 1.0;
        DrawText(c.cr, "VEKORA", {0, all.w + 2, all.w + 1.2, all.h - all.w - 2}, t);
    } else {
        DrawMark(c.cr, all.Cx() - s / 2, all.Cy() - s / 2, s);
    }
    return true;
}

// The program icon: the mark with a margin and a soft shadow, as icon themes draw theirs.
bool AppIcon(const PaintContext& c) {
    Box all = c.All();
    double s = std::min(all.w, all.h);
    double m = s >= 32 ? s / 16 : 0;
    if (m > 0)
        SoftShadow(c.cr, {m, m, s - 2 * m, s - 2 * m}, (s - 2 * m) * 0.225, m * 0.8, m * 0.3, 0.22);
    DrawMark(c.cr, m, m, s - 2 * m);
    return true;
}

// Each pixel of the wheel computed on its own: the picker reads colours from this picture,
// so every pixel inside the radius must be exactly the colour of the model at that point.
bool ColourWheel(const PaintContext& c) {
    double radius = c.entry.IntArg("radius", 0);
    if (radius <= 0)
        return c.Fail("colour-wheel needs radius=");
    cairo_surface_t* target = cairo_get_target(c.cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        // Vector targets (guides, sheets) get a raster copy.
        int px = static_cast<int>(std::lround(c.entry.width * c.scale));
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
        cairo_t* cr = cairo_create(img);
        cairo_scale(cr, c.scale, c.scale);
        PaintContext inner{c.entry, cr, c.scale, c.error};
        ColourWheel(inner);
        cairo_destroy(cr);
        cairo_save(c.cr);
        cairo_scale(c.cr, 1 / c.scale, 1 / c.scale);
        cairo_set_source_surface(c.cr, img, 0, 0);
        cairo_paint(c.cr);
        cairo_restore(c.cr);
        cairo_surface_destroy(img);
        return true;
    }
    cairo_surface_flush(target);
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    int stride = cairo_image_surface_get_stride(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const double centre = c.entry.width / 2.0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Device pixel (x, y) shows logical point (x, y) / scale, so that the pixel the
            // picker reads for a logical point carries that point's colour at any scale.
            double dx = x / c.scale - centre, dy = y / c.scale - centre;
            double d = std::hypot(dx, dy);
            // Opaque wherever the picker accepts a pick (distance truncated to at most the
            // radius), then a one-pixel fade for a smooth rim.
            double alpha = d < radius + 1 ? 1.0 : std::max(0.0, radius + 2 - d);
            if (alpha <= 0) {
                row[x] = 0;
                continue;
            }
            WheelRgb rgb = WheelColourAt(dx, dy, radius);
            auto pm = [&](int v) { return static_cast<std::uint32_t>(std::lround(v * alpha)); };
            row[x] = (static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24) |
                     (pm(rgb.r) << 16) | (pm(rgb.g) << 8) | pm(rgb.b);
        }
    }
    cairo_surface_mark_dirty(target);
    return true;
}

bool Spinner(const PaintContext& c) {
    DrawSpinnerFrame(c.cr, std::min(c.entry.width, c.entry.height), 0);
    return true;
}

}  // namespace

void AddBrandPainters(PainterTable& t) {
    t["logo"] = Logo;
    t["app-icon"] = AppIcon;
    t["colour-wheel"] = ColourWheel;
    t["spinner"] = Spinner;
}

}  // namespace skingen
