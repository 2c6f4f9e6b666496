/*
 * Draws a one-line title that slides left while hovered when it is wider than its text area. Mouse
 * moves set the hover flag, which resets the slide and pause and starts or stops a control timer.
 * Each timer tick advances slide_ by kStep pixels, pausing at both ends. RenderControl draws
 * either the ellipsized title or a clipped, shifted run. A press followed by a release inside
 * sends code 2, and the factory builds the control as always enabled.
 */
#include "vkui/controls/MoveShowText.h"
#include "vkui/controls/ControlDrawing.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"MoveShowText", [](const ControlArgs& a) -> MControl* {
    return new MoveShowText(a.parent, a.id, a.rect, a.title, a.p1, 1);
});
constexpr unsigned kSlideTimer = 1;
constexpr unsigned kTickMs = 30;
constexpr int kStep = 2;
constexpr int kPauseTicks = 20;  // 0.6 s at each end
}  // namespace

MoveShowText::MoveShowText(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                           int visible, int enabled)
    : MText(parent, id, rect, title, visible), hoverColour_(kAccentColor) {
    // MText takes no enabled argument, so the flag is set here after the base is built.
    enabled_ = enabled;
}

MoveShowText::~MoveShowText() {
    // The slide timer is killed so the manager holds no timer for this control once it is
    // destroyed.
    if (manager_)
        manager_->KillTimer(this);
}

// The overflow is the number of pixels by which the title is wider than the text area, and never
// negative. For example, a 140-pixel title in a 100-pixel area gives 40.
int MoveShowText::Overflow() const {
    int width = MRender::GetTextBounds(GetFontSpec(), title_).cx;
    return std::max(0, width - TextArea().Width());
}

// Each change of hover restarts from slide 0 with a full pause. The timer runs only while hovered
// and the title overflows.
void MoveShowText::SetHover(bool hover) {
    if (hover == hover_)
        return;
    hover_ = hover;
    slide_ = 0;
    pause_ = kPauseTicks;
    if (manager_) {
        if (hover_ && Overflow() > 0)
            manager_->SetTimer(this, kSlideTimer, kTickMs);
        else
            manager_->KillTimer(this, kSlideTimer);
    }
    UpdateControl(1, 0);
}

int MoveShowText::OnControlMouseMove(unsigned, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    if (enabled_)
        SetHover(inside);
    return inside ? 1 : 0;
}

int MoveShowText::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    armed_ = true;
    return 1;
}

// The armed flag is cleared on every release, so code 2 is sent only when the press and the
// release both happen inside.
int MoveShowText::OnControlLButtonUp(unsigned, CPoint pt) {
    bool wasArmed = armed_;
    armed_ = false;
    if (enabled_ && wasArmed && rect_.PtInRect(pt))
        SendMessageW(2, 0, 0);
    return 1;
}

int MoveShowText::OnControlTimer() {
    if (!hover_)
        return 0;
    if (pause_ > 0) {
        --pause_;
        return 1;
    }
    int overflow = Overflow();
    // Trace with overflow 5: slide goes 0, 2, 4, then is capped at 5, which starts the pause.
    // After 20 ticks it returns to 0 and pauses again.
    if (slide_ >= overflow) {
        // Shown to the end: rest, then start over.
        slide_ = 0;
        pause_ = kPauseTicks;
    } else {
        slide_ = std::min(overflow, slide_ + kStep);
        if (slide_ == overflow)
            pause_ = kPauseTicks;
    }
    UpdateControl(1, 0);
    return 1;
}

void MoveShowText::RenderControl(HDC& hdc, CRect rect) {
    if (textBack_)
        MRender::DrawColor(hdc, rect, backColour_);
    CRect area = TextArea();
    ARGB colour = hover_ ? hoverColour_ : textColour_;
    // When not hovered, or when nothing overflows, the title is drawn in place, ellipsized if it
    // is too wide.
    if (!hover_ || Overflow() == 0) {
        DrawRun(hdc, area, title_, colour,
                (hAlign_ & 3) | (vAlign_ & 0xC) | DT_SINGLELINE |
                    (Overflow() ? unsigned{DT_END_ELLIPSIS} : 0u));
        return;
    }
    DCSave save(hdc);
    cairo_rectangle(hdc->Cairo(), area.left, area.top, area.Width(), area.Height());
    cairo_clip(hdc->Cairo());
    // The run is shifted left by slide_ and widened by the overflow plus 4 so the whole title fits
    // on one line, and the clip keeps it inside the text area.
    CRect moved(area.left - slide_, area.top, area.right + Overflow() + 4, area.bottom);
    DrawRun(hdc, moved, title_, colour, DT_LEFT | (vAlign_ & 0xC) | DT_SINGLELINE);
}

}  // namespace VKUI
