/*
 * Wraps a Pango layout for one piece of wide text, so an edit field can measure, hit-test, select
 * and draw with the same shaping. The constructor converts the text to UTF-8 one character at a
 * time and records each character's byte offset. Every query turns character indices into byte
 * offsets for Pango, and byte offsets back into characters, through that table. Layouts are built
 * against a per-thread 1×1 image surface, so measuring needs no window; Draw points the layout at
 * the real context before showing it.
 */
#include "vkui/controls/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <vector>

#include "vkui/core/FontRegistry.h"
#include "vkui/core/TextUtil.h"

namespace VKUI {

struct TextLayout::Impl {
    PangoLayout* layout = nullptr;
    // byteOf[i]: the UTF-8 offset of character i (byteOf[n] is the text's byte length).
    std::vector<int> byteOf;

    // Finds the first character that starts at or after the byte. For "aé", byteOf is {0, 1, 3},
    // so byte 1 gives 1 and byte 3 (the end) gives 2.
    std::size_t CharOf(int byte) const {
        auto it = std::lower_bound(byteOf.begin(), byteOf.end(), byte);
        return static_cast<std::size_t>(it - byteOf.begin());
    }
    // Indices past the text clamp to the last entry, the text's byte length, so the end of the
    // text is always a valid position.
    int ByteOf(std::size_t index) const { return byteOf[std::min(index, byteOf.size() - 1)]; }
};

namespace {
// Created once per thread and reused for every layout built on that thread; it only gives Pango a
// cairo context to shape against.
cairo_t* MeasureContext() {
    thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    thread_local cairo_t* cr = cairo_create(surface);
    return cr;
}
constexpr int Px(int pango) {
    return PANGO_PIXELS(pango);
}
}  // namespace

TextLayout::TextLayout(const CString& text, const FontSpec& font, int width)
    : impl_(std::make_unique<Impl>()) {
    impl_->layout = pango_cairo_create_layout(MeasureContext());
    PangoFontDescription* d = pango_font_description_new();
    // The comma list lets Pango fall back to a generic sans-serif face when the resolved family is
    // not available.
    std::string family = ResolveFontFamily(font.face) + ",sans-serif";
    pango_font_description_set_family(d, family.c_str());
    // Absolute size is in pixels, not points; sizes below 1 are raised to 1.
    pango_font_description_set_absolute_size(d, std::max(1, font.size) * PANGO_SCALE);
    pango_font_description_set_weight(
        d, (font.style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        d, (font.style & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(impl_->layout, d);
    pango_font_description_free(d);
    std::string utf8;
    impl_->byteOf.reserve(text.size() + 1);
    // Going character by character keeps byteOf aligned with wide indices: each entry is the byte
    // length of everything before that character.
    for (wchar_t c : text) {
        impl_->byteOf.push_back(static_cast<int>(utf8.size()));
        utf8 += ToUtf8(std::wstring(1, c));
    }
    // The closing entry gives byteOf one more entry than there are characters, so its size minus
    // one is the text length used as the clamp below.
    impl_->byteOf.push_back(static_cast<int>(utf8.size()));
    pango_layout_set_text(impl_->layout, utf8.c_str(), static_cast<int>(utf8.size()));
    if (width > 0) {
        pango_layout_set_width(impl_->layout, width * PANGO_SCALE);
        pango_layout_set_wrap(impl_->layout, PANGO_WRAP_WORD_CHAR);
    } else {
        // Keeps the text on one line: line breaks are treated as ordinary characters.
        pango_layout_set_single_paragraph_mode(impl_->layout, TRUE);
    }
}

TextLayout::~TextLayout() {
    g_object_unref(impl_->layout);
}

CSize TextLayout::Size() const {
    int w = 0, h = 0;
    pango_layout_get_pixel_size(impl_->layout, &w, &h);
    return {w, h};
}

int TextLayout::LineHeight() const {
    PangoRectangle r;
    // The caret height at the first character serves as the line height, at least 1 pixel.
    pango_layout_index_to_pos(impl_->layout, 0, &r);
    return std::max(1, Px(r.height));
}

int TextLayout::LineCount() const {
    return pango_layout_get_line_count(impl_->layout);
}

int TextLayout::LineOf(std::size_t index) const {
    int line = 0, x = 0;
    pango_layout_index_to_line_x(impl_->layout, impl_->ByteOf(index), FALSE, &line, &x);
    return line;
}

CRect TextLayout::CaretRect(std::size_t index) const {
    PangoRectangle strong, weak;
    pango_layout_get_cursor_pos(impl_->layout, impl_->ByteOf(index), &strong, &weak);
    int x = Px(strong.x), y = Px(strong.y);
    return {x, y, x + 1, y + std::max(1, Px(strong.height))};
}

std::size_t TextLayout::IndexAt(int x, int y) const {
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(impl_->layout, x * PANGO_SCALE, y * PANGO_SCALE, &byte, &trailing);
    // For example, a click on the right half of "b" in "ab" gives byte 1 and trailing 1, so index
    // 2, clamped to the text length.
    std::size_t index = impl_->CharOf(byte);
    // trailing counts characters past the one hit: the nearer edge wins.
    return std::min(index + static_cast<std::size_t>(trailing > 0 ? 1 : 0),
                    impl_->byteOf.size() - 1);
}

std::size_t TextLayout::LineStart(int line) const {
    PangoLayoutLine* l = pango_layout_get_line_readonly(impl_->layout, line);
    // A line number out of range gives 0.
    return l ? impl_->CharOf(l->start_index) : 0;
}

std::size_t TextLayout::LineEnd(int line) const {
    PangoLayoutLine* l = pango_layout_get_line_readonly(impl_->layout, line);
    if (!l)
        return impl_->byteOf.size() - 1;
    std::size_t end = impl_->CharOf(l->start_index + l->length);
    // A wrapped line runs on into the next without a break: its last position is before
    // the character it broke after, or the caret would show on the next line.
    if (line + 1 < LineCount() && end == LineStart(line + 1) && end > LineStart(line))
        return end - 1;
    return end;
}

int TextLayout::SelectionRects(std::size_t from, std::size_t to, CRect* out, int max) const {
    if (from >= to)
        return 0;
    int n = 0;
    int lines = LineCount();
    for (int i = 0; i < lines && n < max; ++i) {
        PangoLayoutLine* l = pango_layout_get_line_readonly(impl_->layout, i);
        // Clips the byte range to this line; lines it doesn't touch are skipped.
        int start = std::max(impl_->ByteOf(from), l->start_index);
        int end = std::min(impl_->ByteOf(to), l->start_index + l->length);
        if (start >= end)
            continue;
        int* ranges = nullptr;
        int count = 0;
        // ranges holds count pairs of start and end x in Pango units, possibly several per line.
        pango_layout_line_get_x_ranges(l, start, end, &ranges, &count);
        PangoRectangle logical;
        pango_layout_line_get_extents(l, nullptr, &logical);
        int top = 0;
        {
            // A fresh iterator is walked down to line i to read that line's vertical position.
            PangoLayoutIter* it = pango_layout_get_iter(impl_->layout);
            for (int k = 0; k < i; ++k)
                pango_layout_iter_next_line(it);
            PangoRectangle lr;
            pango_layout_iter_get_line_extents(it, nullptr, &lr);
            top = Px(lr.y);
            pango_layout_iter_free(it);
        }
        int height = std::max(1, Px(logical.height));
        for (int r = 0; r < count && n < max; ++r)
            out[n++] = CRect(Px(ranges[2 * r]), top, Px(ranges[2 * r + 1]), top + height);
        // ranges was allocated by Pango and is released with g_free.
        g_free(ranges);
    }
    return n;
}

void TextLayout::Draw(HDC dc, int x, int y, ARGB colour) const {
    if (!dc)
        return;
    DCSave save(dc);
    cairo_t* cr = dc->Cairo();
    MRender::SetSource(dc, colour);
    cairo_move_to(cr, x, y);
    // Refreshes the layout for the target context, whose settings can differ from the measuring
    // surface, before showing it at (x, y).
    pango_cairo_update_layout(cr, impl_->layout);
    pango_cairo_show_layout(cr, impl_->layout);
}

}  // namespace VKUI
