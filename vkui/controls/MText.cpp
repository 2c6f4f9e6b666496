/*
 * Draws a label in RenderControl in this order: background, icon, then the title. The title is
 * drawn either as one run laid out by Format, as a multi-line run scrolled by a child scroll bar,
 * or as three coloured runs around a mark. Every setter stores its value and asks for a repaint.
 * DrawRun is the one place text is drawn, so the shadow applies to every run.
 */
#include "vkui/controls/MText.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/controls/MScroll.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"MText", [](const ControlArgs& a) -> MControl* {
    return new MText(a.parent, a.id, a.rect, a.title, a.p1);
});
constexpr int kIconGap = 5;
}  // namespace

MText::MText(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible)
    : MControlFont(parent, id, rect, title, visible, 0, 1) {
    frames_ = 1;
}

MText::~MText() = default;

void MText::EnableMultiLine(int on) {
    multiLine_ = on ? 1 : 0;
    UpdateControl(1, 0);
}

void MText::EnableVCenter(int on) {
    vCenter_ = on ? 1 : 0;
    UpdateControl(1, 0);
}

void MText::EnableShadow(int on, ARGB colour) {
    shadow_ = on ? 1 : 0;
    shadowColour_ = colour;
    UpdateControl(1, 0);
}

void MText::EnableTextBack(int on, ARGB colour) {
    textBack_ = on ? 1 : 0;
    backColour_ = colour;
    UpdateControl(1, 0);
}

void MText::SetMarkText(const wchar_t* mark, ARGB markColour, int start) {
    mark_ = mark ? mark : L"";
    markColour_ = markColour;
    // A negative start is taken as 0.
    markStart_ = std::max(0, start);
    UpdateControl(1, 0);
}

void MText::SetTitleMarkText(const wchar_t* title, const wchar_t* mark, int start) {
    SetControlTitle(title);
    SetMarkText(mark, markColour_, start);
}

void MText::SetMarkColors(ARGB mark, ARGB second) {
    markColour_ = mark;
    secondColour_ = second;
    UpdateControl(1, 0);
}

long MText::OnMessage(unsigned id, unsigned code, unsigned, long) {
    // Code 8 from the child with id 1, the scroll bar, means its position moved; the label
    // repaints with the new offset.
    if (id == 1 && code == 8)
        UpdateControl(1, 0);
    return 0;
}

int MText::OnCheckMouseResponse(unsigned, CPoint) {
    return enabled_ || !tooltip_.empty() ? 1 : 0;
}

void MText::Inspect(InspectState& out) const {
    out.text = title_;
}

unsigned MText::Format() const {
    unsigned h = hAlign_ & 3;
    if (multiLine_)
        return h | DT_WORDBREAK | (vCenter_ ? DT_VCENTER : (vAlign_ & 0x8));
    return h | (vAlign_ & 0xC) | DT_SINGLELINE;
}

CRect MText::TextArea() const {
    CRect area = rect_;
    if (image_ && imageWidth_ > 0)
        area.left += imageWidth_ + kIconGap;
    return area;
}

int MText::GetVirtualHeight() const {
    CRect area = TextArea();
    // Single-line text is measured with no width limit; multi-line text wraps at the text area's
    // width.
    return MRender::GetTextBounds(GetFontSpec(), multiLine_ ? DT_WORDBREAK : DT_SINGLELINE,
                                  multiLine_ ? area.Width() : 0, title_)
        .cy;
}

int MText::ScrollOffset() const {
    // The first child with id 1 that is an MScroll supplies the offset.
    for (MControl* c : GetControls())
        if (c->GetControlID() == 1)
            if (auto* bar = dynamic_cast<MScroll*>(c))
                return bar->GetScrollCurrentPos();
    return 0;
}

void MText::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MText::DrawRun(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                    unsigned format) {
    if (shadow_) {
        CRect s = area;
        s.OffsetRect(1, 1);
        MRender::DrawTextW(hdc, s, text, shadowColour_, GetFontSpec(), format);
    }
    MRender::DrawTextW(hdc, area, text, colour, GetFontSpec(), format);
}

void MText::RenderControl(HDC& hdc, CRect rect) {
    if (textBack_)
        MRender::DrawColor(hdc, rect, backColour_);
    if (image_ && imageWidth_ > 0) {
        int y = rect.top + (rect.Height() - imageHeight_) / 2;
        MRender::DrawImage(hdc, image_.get(),
                           CRect(rect.left, y, rect.left + imageWidth_, y + imageHeight_), 0, 0,
                           imageWidth_, imageHeight_);
    }
    CRect area = TextArea();
    // An empty mark, or a start past the end of the title, means no mark is drawn.
    std::size_t at = mark_.empty() || markStart_ > static_cast<int>(title_.size())
                         ? CString::npos
                         : title_.find(mark_, static_cast<std::size_t>(markStart_));
    if (at == CString::npos) {
        // The offset applies only to multi-line text.
        if (int offset = ScrollOffset(); offset && multiLine_) {
            // Scrolled: lay the whole text out from its top, moved up by the offset.
            CRect moved = area;
            moved.OffsetRect(0, -offset);
            // The moved box is at least tall enough for the whole text. With an area 100 high, an
            // offset of 30 and a text height of 250, the box runs from 30 above the area's top to
            // 220 below it.
            moved.bottom = moved.top + std::max(area.Height() + offset, GetVirtualHeight());
            DCSave save(hdc);
            // Clipping to the unmoved area keeps lines scrolled above or below it from showing.
            cairo_rectangle(hdc->Cairo(), area.left, area.top, area.Width(), area.Height());
            cairo_clip(hdc->Cairo());
            // Only the horizontal alignment is kept, because the text is laid out from its own
            // top.
            DrawRun(hdc, moved, title_, textColour_, (hAlign_ & 3) | DT_WORDBREAK);
            return;
        }
        DrawRun(hdc, area, title_, textColour_, Format());
        return;
    }
    // Three runs laid one after another by their measured widths; the group follows the
    // horizontal alignment.
    CString runs[3] = {title_.substr(0, at), mark_, title_.substr(at + mark_.size())};
    ARGB colours[3] = {textColour_, markColour_, secondColour_};
    int widths[3], total = 0;
    for (int i = 0; i < 3; ++i)
        total += widths[i] =
            runs[i].empty() ? 0 : MRender::GetTextBounds(GetFontSpec(), runs[i]).cx;
    // The three widths are placed as one block, so centring moves the whole marked title rather
    // than each run.
    int x = MRender::GetOriginPoint(area, total, 0, hAlign_ & 3, 0).x + area.left;
    for (int i = 0; i < 3; ++i) {
        // Empty runs are skipped, such as the first run when the mark starts the title.
        if (widths[i] == 0)
            continue;
        // Each run gets its measured width plus room for glyph overhang.
        CRect run(x, area.top, std::min(area.right, x + widths[i] + 2), area.bottom);
        DrawRun(hdc, run, runs[i], colours[i], DT_LEFT | (vAlign_ & 0xC) | DT_SINGLELINE);
        // The next run starts at the measured width, not at the widened box, so runs follow on
        // without gaps.
        x += widths[i];
    }
}

}  // namespace VKUI
