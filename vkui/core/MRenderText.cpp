// Text output and measuring with Pango. Missing glyphs (Chinese in a Latin face) fall back
// through fontconfig to a face that has them.
#include <cairo.h>
#include <pango/pangocairo.h>

#include "vkui/core/FontRegistry.h"
#include "vkui/core/MRender.h"
#include "vkui/core/TextUtil.h"

namespace VKUI {

namespace {

// Builds a description the caller frees. Its family list is the resolved face with sans-serif as a
// fallback, its size is an absolute pixel size of at least 1, and its weight and slant come from
// the bold and italic bits. Underline and strikeout are added later as layout attributes by
// MakeLayout.
PangoFontDescription* Describe(const FontSpec& font) {
    PangoFontDescription* d = pango_font_description_new();
    std::string family = ResolveFontFamily(font.face) + ",sans-serif";
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_absolute_size(d, std::max(1, font.size) * PANGO_SCALE);
    pango_font_description_set_weight(
        d, (font.style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        d, (font.style & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// Returns a layout the caller must g_object_unref; it is created for cr, so it uses that context's
// font options.
PangoLayout* MakeLayout(cairo_t* cr, const FontSpec& font, unsigned format, int width,
                        const CString& text) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* d = Describe(font);
    pango_layout_set_font_description(layout, d);
    // The layout keeps its own copy of the description, so the description is freed at once.
    pango_font_description_free(d);
    std::string utf8 = ToUtf8(text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    if (font.style & (FontStyleUnderline | FontStyleStrikeout)) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (font.style & FontStyleUnderline)
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.style & FontStyleStrikeout)
            pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        // The layout holds its own reference to the list, so the local one is dropped.
        pango_attr_list_unref(attrs);
    }
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    // A width is set only when it is positive and wrapping or ellipsis needs it; otherwise the
    // layout is unbounded. Example: DT_WORDBREAK | DT_SINGLELINE does not wrap, and a measuring
    // width of 0 sets nothing.
    if (width > 0 && (wrap || (format & DT_END_ELLIPSIS))) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        if (wrap)
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        if (format & DT_END_ELLIPSIS)
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        // For ellipsis without wrapping, line breaks in the text no longer start new lines, so a
        // single line is cut with the ellipsis.
        if (!wrap)
            pango_layout_set_single_paragraph_mode(layout, TRUE);
    }
    if (format & DT_SINGLELINE)
        pango_layout_set_single_paragraph_mode(layout, TRUE);
    // Only the low two format bits choose the alignment of lines within the layout.
    PangoAlignment align = (format & 3) == DT_CENTER  ? PANGO_ALIGN_CENTER
                           : (format & 3) == DT_RIGHT ? PANGO_ALIGN_RIGHT
                                                      : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, align);
    return layout;
}

cairo_t* MeasureContext() {
    // One 1 x 1 surface and one context per thread, created on first use and kept for the thread's
    // life, serve only for measuring.
    thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    thread_local cairo_t* cr = cairo_create(surface);
    return cr;
}

}  // namespace

void MRender::DrawTextW(HDC dc, const CRect& rect, const CString& text, ARGB colour,
                        const FontSpec& font, unsigned format) {
    if (!dc || text.empty() || rect.IsRectEmpty() || (colour >> 24) == 0)
        return;
    cairo_t* cr = dc->Cairo();
    DCSave save(dc);
    // The clip hides anything the layout draws beyond rect, such as text that did not wrap.
    cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(cr);
    PangoLayout* layout = MakeLayout(cr, font, format, rect.Width(), text);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    // When Pango was given a width it already aligns lines inside it, so the full rect width is
    // passed and only vertical alignment moves the origin. Example without a width: text 40 wide
    // and 18 high, centred with DT_VCENTER in a 100 x 30 rect, starts at (30, 6).
    bool laidOutWide = pango_layout_get_width(layout) > 0;
    CPoint o = GetOriginPoint(rect, laidOutWide ? rect.Width() : w, h, format & 3, format & 0xC);
    SetSource(dc, colour);
    cairo_move_to(cr, rect.left + o.x, rect.top + o.y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

CSize MRender::GetTextBounds(const FontSpec& font, unsigned format, int width,
                             const CString& text) {
    PangoLayout* layout = MakeLayout(MeasureContext(), font, format, width, text);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return {w, h};
}

CSize MRender::GetTextBounds(const FontSpec& font, unsigned format, const CString& text) {
    // Width 0 means no wrapping or ellipsis, so this measures the unbroken text.
    return GetTextBounds(font, format, 0, text);
}

CSize MRender::GetTextBounds(const FontSpec& font, const CString& text) {
    // Measures as a single paragraph: line breaks in the text do not start new lines.
    return GetTextBounds(font, DT_SINGLELINE, 0, text);
}

}  // namespace VKUI
