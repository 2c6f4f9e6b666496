// One laid-out text for an edit field: measuring, hit-testing and drawing with the same
// shaping (Pango) that draws it, so the caret lands exactly between the glyphs shown. All
// indices are character indices of the wide text (one per code point); all positions are in
// pixels relative to the layout's top-left corner.
#pragma once

#include <memory>

#include "vkui/core/DC.h"
#include "vkui/core/MRender.h"

namespace VKUI {

class TextLayout {
public:
    // width > 0 wraps the text at that width (multi-line fields); 0 lays out one line.
    TextLayout(const CString& text, const FontSpec& font, int width);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    CSize Size() const;
    int LineHeight() const;
    int LineCount() const;
    int LineOf(std::size_t index) const;
    // The caret position before character index: x, top and height of its line.
    CRect CaretRect(std::size_t index) const;
    // The character boundary nearest to (x, y).
    std::size_t IndexAt(int x, int y) const;
    // The first index of a line and the index just past its last character (before any
    // break that ends it).
    std::size_t LineStart(int line) const;
    std::size_t LineEnd(int line) const;
    // The pixel runs covered by from..to on each line (for the selection), relative to the
    // layout's top-left; at most `max` rects written, count returned.
    int SelectionRects(std::size_t from, std::size_t to, CRect* out, int max) const;
    // Draws the text with its top-left at (x, y) client coordinates.
    void Draw(HDC dc, int x, int y, ARGB colour) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace VKUI
