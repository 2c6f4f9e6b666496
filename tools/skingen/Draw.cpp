/*
 * Implements the drawing kit. Canvas owns a Cairo ARGB image surface and a context already scaled
 * from logical to device pixels, and WritePng turns that surface into an RGBA PNG. The free
 * functions all draw on a cairo_t in logical units, building a path with RoundRectPath before
 * filling or stroking it, so they work on a Canvas's context or any other. Text goes through a
 * Pango layout built from the context's own font options. The Canvas constructor sets those
 * options with UseRasterTextOptions, so measuring and drawing lay text out alike.
 */
#include "Draw.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace skingen {

Canvas::Canvas(int width, int height, double scale)
    : scale_(scale), width_(width), height_(height) {
    // Device size is the logical size times scale, rounded to the nearest pixel: 33 logical pixels
    // at scale 2 give 66, and at 1.5 give 49.5, which rounds to 50.
    int dw = static_cast<int>(std::lround(width * scale));
    int dh = static_cast<int>(std::lround(height * scale));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, dw, dh);
    cr_ = cairo_create(surface_);
    // From here on, every drawing call on cr_ is in logical pixels, and Cairo maps it to device
    // pixels.
    cairo_scale(cr_, scale, scale);
    // Set before any text is laid out, because Layout copies its font options from the context.
    UseRasterTextOptions(cr_);
}

Canvas::~Canvas() {
    // The context is destroyed before the surface it draws on.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// PNG output through libpng with one row filter (Paeth) instead of trying all five on every
// row: compressing was most of the time the build spent on pictures, and this is faster and
// gives smaller files for drawings like ours.
bool Canvas::WritePng(const std::string& path) const {
    // Flushing makes pending Cairo drawing land in the pixel data read below.
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Holds one RGBA row at four bytes per pixel. The surface's stride may be wider than w * 4, so
    // source rows are addressed by stride.
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 4);
    bool ok = png && info;
    // libpng reports errors by longjmp back to this setjmp with a nonzero value. That lands in the
    // else branch, and png, info and the file are still released below.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_compression_level(png, 6);
        png_set_filter(png, 0, PNG_FILTER_PAETH);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) {
            // Each pixel is read as one native-endian 32-bit word, so the shifts below give alpha,
            // red, green and blue whatever the byte order.
            const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) {
                // Cairo keeps premultiplied ARGB; PNG wants straight RGBA.
                const std::uint32_t p = px[x];
                const unsigned a = p >> 24;
                unsigned char* o = &row[static_cast<std::size_t>(x) * 4];
                auto straight = [a](unsigned c) {
                    // Undoes premultiplication with rounding: a = 128 and a stored 64 give (64 *
                    // 255 + 64) / 128 = 128. A fully transparent pixel becomes 0 in every channel
                    // rather than dividing by zero.
                    return static_cast<unsigned char>(a ? (c * 255 + a / 2) / a : 0);
                };
                o[0] = straight((p >> 16) & 0xFF);
                o[1] = straight((p >> 8) & 0xFF);
                o[2] = straight(p & 0xFF);
                o[3] = static_cast<unsigned char>(a);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    // The file is always closed, and success needs both a clean close and no libpng error.
    return std::fclose(f) == 0 && ok;
}

void SetColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundRectPath(cairo_t* cr, const Box& b, double tl, double tr, double br, double bl) {
    // Each corner radius is limited to half the shorter side, so opposite arcs meet instead of
    // crossing: a 10 x 40 box asked for radius 8 gets 5 on every corner.
    double m = std::min(b.w, b.h) / 2;
    tl = std::min(tl, m), tr = std::min(tr, m), br = std::min(br, m), bl = std::min(bl, m);
    // A new sub-path keeps the first arc from being joined by a line to any current point. The
    // path is not cleared here, so callers clear it when they need to.
    cairo_new_sub_path(cr);
    // Corners go clockwise on screen from the top-right, and each arc's end is joined to the next
    // arc's start by a straight side.
    cairo_arc(cr, b.x + b.w - tr, b.y + tr, tr, -M_PI / 2, 0);
    cairo_arc(cr, b.x + b.w - br, b.y + b.h - br, br, 0, M_PI / 2);
    cairo_arc(cr, b.x + bl, b.y + b.h - bl, bl, M_PI / 2, M_PI);
    cairo_arc(cr, b.x + tl, b.y + tl, tl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void RoundRectPath(cairo_t* cr, const Box& b, double radius) {
    RoundRectPath(cr, b, radius, radius, radius, radius);
}

void FillRoundRect(cairo_t* cr, const Box& b, double radius, const Colour& c) {
    // Clears any earlier path so that only this rectangle is filled.
    cairo_new_path(cr);
    RoundRectPath(cr, b, radius);
    SetColour(cr, c);
    cairo_fill(cr);
}

void StrokeRoundRectInside(cairo_t* cr, const Box& b, double radius, const Colour& c,
                           double width) {
    cairo_new_path(cr);
    // Cairo strokes centred on the path, so insetting by half the width keeps the whole line
    // inside b. Shrinking the radius by the same amount keeps the corners concentric: a 1-pixel
    // border on 0,0,20,20 runs along 0.5..19.5.
    RoundRectPath(cr, b.Inset(width / 2), std::max(0.0, radius - width / 2));
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FillVerticalGradient(cairo_t* cr, const Box& b, double radius, const Colour& top,
                          const Colour& bottom) {
    // The gradient runs in user coordinates from the box's top to its bottom; x plays no part, so
    // colour depends on height alone.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_new_path(cr);
    RoundRectPath(cr, b, radius);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Cairo keeps its own reference to its source, so the pattern can be released once the fill is
    // done.
    cairo_pattern_destroy(p);
}

void SoftShadow(cairo_t* cr, const Box& b, double radius, double blur, double dy, double alpha) {
    // Uses two layers per pixel of blur, with at least two: blur 4 gives 8 layers.
    const int steps = std::max(2, static_cast<int>(blur * 2));
    // Layers are drawn largest first, and each smaller one lands on top of the larger ones, so
    // darkness builds up towards the shape.
    for (int i = steps; i >= 1; --i) {
        double grow = blur * i / steps;
        // With 8 steps, t rises from 1/9 for the outermost layer to 8/9 for the innermost. Each
        // layer's alpha scales with t squared and is divided by the layer count, so adding layers
        // makes each one fainter.
        double t = 1.0 - static_cast<double>(i) / (steps + 1);
        // Each layer grows by grow on every side and is shifted down by dy. Its radius grows by
        // the same amount, so its outline stays parallel to the shape's.
        Box g{b.x - grow, b.y - grow + dy, b.w + 2 * grow, b.h + 2 * grow};
        FillRoundRect(cr, g, radius + grow, Colour{0, 0, 0, alpha * t * t / steps * 3});
    }
}

namespace {

PangoLayout* Layout(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    // Copying the context's font options into the Pango context makes the layout follow the
    // hinting and anti-aliasing set on cr. The layout must be told that its context changed for
    // this to take effect.
    cairo_get_font_options(cr, options);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);
    PangoFontDescription* d = pango_font_description_new();
    std::string family = Theme::Face();
    pango_font_description_set_family(d, family.c_str());
    // Absolute size is in user units, so a 13-pixel style measures 13 logical pixels at either
    // canvas scale.
    pango_font_description_set_absolute_size(d, style.size * PANGO_SCALE);
    // The style's weight number is used directly as a Pango weight, which uses the same numeric
    // scale.
    pango_font_description_set_weight(d, static_cast<PangoWeight>(style.weight));
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    // Attributes are set only when spacing is asked for, converted from pixels to Pango units.
    if (style.letterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(
                                          static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    // The caller owns the returned layout and releases it with g_object_unref.
    return layout;
}

}  // namespace

void MeasureText(cairo_t* cr, const std::string& utf8, const TextStyle& style, double* w,
                 double* h) {
    PangoLayout* layout = Layout(cr, utf8, style);
    PangoRectangle ink, logical;
    // Logical extents rather than ink extents are used, so the size includes the full line height
    // and advance widths, not just the painted glyphs.
    pango_layout_get_extents(layout, &ink, &logical);
    *w = static_cast<double>(logical.width) / PANGO_SCALE;
    *h = static_cast<double>(logical.height) / PANGO_SCALE;
    g_object_unref(layout);
}

double DrawText(cairo_t* cr, const std::string& utf8, const Box& b, const TextStyle& style) {
    // Empty text draws nothing and reports zero width.
    if (utf8.empty())
        return 0;
    PangoLayout* layout = Layout(cr, utf8, style);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    double w = static_cast<double>(logical.width) / PANGO_SCALE;
    // Centre on the capital height rather than the line box, so that capitals and CJK sit in
    // the optical middle of a key or button. The line's own height (in user units whatever
    // the context's scale) stands for the font's ascent and descent.
    double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    double capHeight = static_cast<double>(logical.height) / PANGO_SCALE * 0.62;
    // Left puts the text's start at the box's left edge and Right puts its end at the right edge;
    // any other value centres it on Cx.
    double x = style.align == TextStyle::Left    ? b.x
               : style.align == TextStyle::Right ? b.Right() - w
                                                 : b.Cx() - w / 2;
    // y is where the layout's top-left goes. With Cy 50, line height 20 (cap height 12.4) and
    // baseline 16, y = 50 + 6.2 - 16 = 40.2, which puts the baseline 6.2 below the centre.
    double y = b.Cy() + capHeight / 2 - baseline;
    // Saving and restoring keep the caller's source colour and current point.
    // pango_cairo_show_layout draws with its top-left at the current point.
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    SetColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
    return w;
}

void DrawWrappedText(cairo_t* cr, const std::string& utf8, const Box& b, const TextStyle& style) {
    PangoLayout* layout = Layout(cr, utf8, style);
    // The wrapping width is b.w in Pango units. WORD_CHAR breaks between words and falls back to
    // breaking inside a word too long for one line.
    pango_layout_set_width(layout, static_cast<int>(b.w * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // This alignment places each line within b.w, so the layout itself starts at b.x below.
    pango_layout_set_alignment(layout, style.align == TextStyle::Left    ? PANGO_ALIGN_LEFT
                                       : style.align == TextStyle::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_CENTER);
    int w = 0, h = 0;
    // The size of the whole wrapped block centres it vertically on the box centre; the block may
    // overflow the box when the text needs more lines than fit.
    pango_layout_get_size(layout, &w, &h);
    cairo_save(cr);
    cairo_move_to(cr, b.x, b.Cy() - static_cast<double>(h) / PANGO_SCALE / 2);
    SetColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

void UseRasterTextOptions(cairo_t* cr) {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// Encodes each wchar_t value as one code point in one to four UTF-8 bytes chosen by its range; for
// example, U+00E9 gives 0xC3 0xA9.
std::string ToUtf8(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Every value from 0x10000 up takes the four-byte form.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace skingen
