/*
 * A level control holding value_ within min_..max_. Mouse presses and drags map x to a value
 * through ValueAt. Keys step the value. Both go through Change, which clamps the value, skips
 * no-op changes, refreshes the tip and notifies the parent. SetProgress sets the value without
 * notifying. RenderControl splits the rect into max − min equal segments and fills those below
 * value − min.
 */
#include "vkui/controls/MLevelCtrl.h"

#include <algorithm>
#include <string>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"MLevelCtrl", [](const ControlArgs& a) -> MControl* {
    return new MLevelCtrl(a.parent, a.id, a.rect, a.p1, a.p2);
});
constexpr int kGap = 2;
}  // namespace

MLevelCtrl::MLevelCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
    // Two picture frames are expected: an empty segment and a filled one.
    frames_ = 2;
    tabStop_ = 1;
}

MLevelCtrl::~MLevelCtrl() = default;

void MLevelCtrl::SetRangeValue(int min, int max) {
    min_ = min;
    // A max below min collapses the range to the single value min. The current value is re-clamped
    // without a notification.
    max_ = std::max(min, max);
    value_ = std::clamp(value_, min_, max_);
    UpdateControl(1, 0);
}

int MLevelCtrl::SetProgress(int value) {
    // A programmatic change: no code 8 or code 2 is sent.
    value = std::clamp(value, min_, max_);
    if (value != value_) {
        value_ = value;
        tooltip_ = GetTipText();
        UpdateControl(1, 0);
    }
    return value_;
}

void MLevelCtrl::SetTipText(const wchar_t* text) {
    tip_ = text ? text : L"";
    tooltip_ = GetTipText();
}

CString MLevelCtrl::GetTipText() const {
    CString out = tip_;
    // Only the first "%d" is replaced. For example, "Level %d" with value 3 gives "Level 3".
    if (auto at = out.find(L"%d"); at != CString::npos)
        out.replace(at, 2, std::to_wstring(value_));
    return out;
}

int MLevelCtrl::ValueAt(int x) const {
    int n = Segments();
    // Example: left 0, width 100, range 0..10. x=35 gives segment 3, level 4, value 4. An x at or
    // past the right edge clamps to level 10. Inside the rect, the lowest value a press can pick
    // is min + 1.
    int segment = rect_.Width() > 0 ? (x - rect_.left) * n / rect_.Width() : 0;
    // A press on segment i (0-based) selects level i + 1; left of the first selects the minimum.
    int level = x < rect_.left ? 0 : std::clamp(segment + 1, 0, n);
    return min_ + level;
}

void MLevelCtrl::Change(int value, bool byKey) {
    value = std::clamp(value, min_, max_);
    // An unchanged value sends nothing, so holding a key at either end is silent.
    if (value == value_)
        return;
    value_ = value;
    tooltip_ = GetTipText();
    UpdateControl(1, 0);
    SendMessageW(8, static_cast<unsigned>(value_), 0);
    // The visible tooltip is refreshed only when it currently belongs to this control.
    if (manager_ && !tip_.empty() && manager_->GetTooltipCtrlID() == id_)
        manager_->SetTooltip(tooltip_, rect_);
    if (byKey)
        SendMessageW(2, 0, 0);
}

int MLevelCtrl::SetControlFocus(int focus) {
    if ((focus != 0) != (focused_ != 0)) {
        // Redraws only when the focus actually changes, so the focus mark appears or disappears.
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

int MLevelCtrl::OnControlMouseMove(unsigned, CPoint pt) {
    if (enabled_ && dragging_)
        Change(ValueAt(pt.x), false);
    return rect_.PtInRect(pt) ? 1 : 0;
}

int MLevelCtrl::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    dragging_ = true;
    Change(ValueAt(pt.x), false);
    return 1;
}

int MLevelCtrl::OnControlLButtonUp(unsigned, CPoint) {
    // A release anywhere ends the drag, but only a drag that started here sends code 2.
    if (!dragging_)
        return 0;
    dragging_ = false;
    SendMessageW(2, 0, 0);
    return 1;
}

int MLevelCtrl::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    // Only keys with no modifiers are handled, and only while focused.
    if (enabled_ && modifiers == 0 && (focused_ || IsFocusControl())) {
        switch (vk) {
            case VK_LEFT:
            case VK_DOWN:
                Change(value_ - 1, true);
                return 1;
            case VK_RIGHT:
            case VK_UP:
                Change(value_ + 1, true);
                return 1;
            case VK_HOME:
                Change(min_, true);
                return 1;
            case VK_END:
                Change(max_, true);
                return 1;
            default:
                break;
        }
    }
    return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
}

void MLevelCtrl::Inspect(InspectState& out) const {
    out.text = std::to_wstring(value_);
    out.selected = value_;
}

void MLevelCtrl::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MLevelCtrl::RenderControl(HDC& hdc, CRect rect) {
    int n = Segments();
    // filled counts the segments drawn as on: value 4 with min 0 fills segments 0 to 3.
    int filled = value_ - min_;
    for (int i = 0; i < n; ++i) {
        // Example: width 100 and 10 segments give segment 0 a span of 0..10, drawn to 8 to leave a
        // 2-pixel gap. Every segment stays at least 1 pixel wide.
        int l = rect.left + i * rect.Width() / n, r = rect.left + (i + 1) * rect.Width() / n;
        CRect seg(l, rect.top, std::max(l + 1, r - kGap), rect.bottom);
        bool on = i < filled;
        if (image_ && imageWidth_ > 0) {
            // A filled segment uses frame 1 only when the picture has more than one frame.
            MRender::DrawImage(hdc, image_.get(), seg, (on && frames_ > 1 ? 1 : 0) * imageWidth_, 0,
                               imageWidth_, imageHeight_);
            continue;
        }
        ARGB colour = on ? (enabled_ ? kAccentColor : 0xFEA0A0A0) : 0xFEDCDCDC;
        MRender::DrawRoundRectange(hdc, seg.left, seg.top, seg.Width(), seg.Height(), 2, colour, 1,
                                   true);
    }
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

}  // namespace VKUI
