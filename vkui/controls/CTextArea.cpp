/*
 * Paints a text area straight onto the window in three layers. First comes the fill, optionally
 * faded over the background by percentage lengths, then an optional frame, then the title wrapped
 * inside the padding. The setters only store values and request a repaint.
 */
#include "vkui/controls/CTextArea.h"

#include <cairo.h>

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CTextArea", [](const ControlArgs& a) -> MControl* {
    // The factory always creates the area enabled.
    return new CTextArea(a.parent, a.id, a.rect, a.title, a.p1, 1);
});
constexpr int kPadding = 4;
}  // namespace

CTextArea::CTextArea(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                     int enabled)
    : MText(parent, id, rect, title, visible) {
    enabled_ = enabled;
    multiLine_ = 1;
}

void CTextArea::SetTransparent(int direction, int length, COLORREF colour) {
    // The single length applies to both ends of the fade.
    SetTransparent(direction, length, length, colour);
}

void CTextArea::SetTransparent(int direction, int length1, int length2, COLORREF colour) {
    direction_ = direction;
    length1_ = length1;
    length2_ = length2;
    fill_ = colour;
    UpdateControl(1, 0);
}

void CTextArea::SetFrame(int on, ARGB colour, int width) {
    frame_ = on;
    frameColour_ = colour;
    // A width of zero or less becomes 1.
    frameWidth_ = width > 0 ? width : 1;
    UpdateControl(1, 0);
}

// Drawn straight onto the window each time: a fade blends with what lies beneath, which a
// cached copy would freeze.
void CTextArea::DrawControl(HDC& hdc, CRect) {
    // Either length being nonzero selects the fade. The colour is first painted into an offscreen
    // image the size of the control, then blended onto the window by the transition call.
    if (length1_ != 0 || length2_ != 0) {
        auto colour = DC::CreateImage(rect_.Width(), rect_.Height(), rect_.left, rect_.top);
        MRender::DrawColor(colour.get(), rect_, ColorRefToArgb(fill_, 254));
        HDC src = colour.get();
        if (direction_ == 1)
            MRender::DrawVerticalTransition(hdc, src, rect_, rect_, length1_, length2_);
        else
            MRender::DrawHorizontalTransition(hdc, src, rect_, rect_, length1_, length2_);
    } else {
        MRender::DrawColor(hdc, rect_, ColorRefToArgb(fill_, 254));
    }
    if (frame_) {
        DCSave save(hdc);
        MRender::SetSource(hdc, frameColour_);
        cairo_set_line_width(hdc->Cairo(), frameWidth_);
        // Cairo strokes are centred on the path, so insetting by half the width keeps the whole
        // line inside rect_. A width of 4 starts the rectangle 2 pixels in and makes it 4 pixels
        // smaller.
        double inset = frameWidth_ / 2.0;
        cairo_rectangle(hdc->Cairo(), rect_.left + inset, rect_.top + inset,
                        rect_.Width() - frameWidth_, rect_.Height() - frameWidth_);
        cairo_stroke(hdc->Cairo());
    }
    CRect text = rect_;
    // The frame width is added only horizontally; the vertical padding stays at kPadding.
    text.DeflateRect(kPadding + (frame_ ? frameWidth_ : 0), kPadding);
    DrawRun(hdc, text, title_, textColour_, Format());
}

}  // namespace VKUI
