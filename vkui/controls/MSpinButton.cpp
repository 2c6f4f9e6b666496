/*
 * Turns the edit field into a number box. value_ stays in min_..max_; ShowValue writes it as the
 * text, and Commit parses typed text back and clamps it. StepBy moves the value for arrows, wheel
 * and Up/Down, and Notify sends code 8 with the value whenever it changed. Every step first
 * commits pending text so it starts from what was typed; text is also committed on Enter and on
 * losing focus. Holding an arrow steps at once and then repeats on timer ticks after a pause.
 */
#include "vkui/controls/MSpinButton.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <string>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/PaintManager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"MSpinButton", [](const ControlArgs& a) -> MControl* {
    return new MSpinButton(a.parent, a.id, a.rect, a.p1, a.p2);
});
// The arrow areas are this wide and are also kept out of the text box.
constexpr int kArrowWidth = 16;
constexpr unsigned kRepeatTimer = 1;
constexpr unsigned kRepeatMs = 60;
constexpr int kFirstRepeatTicks = 6;  // 400 ms before repeating starts (after the first step)

}  // namespace

MSpinButton::MSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MEdit(parent, id, rect, L"0", visible, enabled) {
    // Starts digits-only with text "0", matching value_ before any range is set.
    model_.SetDigitsOnly(true);
    hAlign_ = 0;
}

MSpinButton::~MSpinButton() {
    if (manager_)
        manager_->KillTimer(this);
}

void MSpinButton::SetRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum collapses the range: SetRange(5, 2) gives 5..5.
    max_ = std::max(min, max);
    // A negative range needs the minus sign, which the digits-only filter would drop.
    model_.SetDigitsOnly(min_ >= 0);
    // The value is clamped into the new range and the text rewritten, without code 8.
    value_ = std::clamp(value_, min_, max_);
    ShowValue();
}

void MSpinButton::SetCurValue(int value) {
    value_ = std::clamp(value, min_, max_);
    ShowValue();
}

void MSpinButton::SetLimitLength(int length) {
    SetLimitText(length);
}

void MSpinButton::ShowValue() {
    SetEditText(std::to_wstring(value_).c_str());
}

void MSpinButton::Notify() {
    SendMessageW(8, static_cast<unsigned>(value_), 0);
}

void MSpinButton::StepBy(int delta) {
    // The 64-bit sum keeps a step at INT_MAX or INT_MIN from overflowing before the clamp.
    long long v = std::clamp<long long>(static_cast<long long>(value_) + delta, min_, max_);
    bool changed = v != value_;
    value_ = static_cast<int>(v);
    // The text is rewritten even when the value is unchanged, replacing anything typed.
    ShowValue();
    if (changed)
        Notify();
}

void MSpinButton::Commit() {
    const CString& text = model_.Text();
    int before = value_;
    // A number is an optional minus and 1..18 digits (anything longer is out of every int
    // range anyway and settles at an end).
    bool negative = !text.empty() && text[0] == L'-';
    // digits counts the characters after an optional leading minus: "-42" gives 2; "-" gives 0 and
    // is no number.
    std::size_t digits = text.size() - (negative ? 1 : 0);
    bool number = digits > 0 && std::all_of(text.begin() + (negative ? 1 : 0), text.end(),
                                            [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    long long v = 0;
    if (number) {
        // Up to 18 digits always fit in a long long; longer numbers take the matching end, which
        // the clamp below turns into min_ or max_.
        if (digits > 18) {
            v = negative ? LLONG_MIN : LLONG_MAX;
        } else {
            for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i)
                v = v * 10 + (text[i] - L'0');
            if (negative)
                v = -v;
        }
    }
    // In -10..10, "-42" becomes -10, while "7x" or an empty text keeps the old value; either way
    // the text is rewritten.
    if (number)
        value_ = static_cast<int>(std::clamp<long long>(v, min_, max_));
    ShowValue();
    if (value_ != before)
        Notify();
}

// ---- Geometry --------------------------------------------------------------------------------

CRect MSpinButton::UpArrowRect() const {
    // At both ends the plus takes the right edge at full height; otherwise both arrows stack at
    // the right, split at the middle: 24 pixels high gives up top..top+12 and down top+12..bottom.
    if (ArrowsAtBothEnds())
        return {rect_.right - kArrowWidth, rect_.top, rect_.right, rect_.bottom};
    int mid = rect_.top + rect_.Height() / 2;
    return {rect_.right - kArrowWidth, rect_.top, rect_.right, mid};
}

CRect MSpinButton::DownArrowRect() const {
    if (ArrowsAtBothEnds())
        return {rect_.left, rect_.top, rect_.left + kArrowWidth, rect_.bottom};
    int mid = rect_.top + rect_.Height() / 2;
    return {rect_.right - kArrowWidth, mid, rect_.right, rect_.bottom};
}

CRect MSpinButton::TextBox() const {
    CRect box = MEdit::TextBox();
    // Leaves a 2-pixel gap beside each arrow area.
    box.right = std::min(box.right, rect_.right - kArrowWidth - 2);
    if (ArrowsAtBothEnds())
        box.left = std::max(box.left, rect_.left + kArrowWidth + 2);
    return box;
}

int MSpinButton::ArrowAt(CPoint pt) const {
    // The up arrow wins where the areas meet; 1 and -1 double as the step passed to StepBy.
    if (UpArrowRect().PtInRect(pt))
        return 1;
    if (DownArrowRect().PtInRect(pt))
        return -1;
    return 0;
}

// ---- Input -----------------------------------------------------------------------------------

long MSpinButton::OnWindowMessage(unsigned msg, unsigned wParam, long lParam) {
    // A minus only as the first character, and only where the range has negatives.
    if (msg == WM_CHAR && focused_ && wParam >= 0x20 && (wParam < L'0' || wParam > L'9')) {
        // A printable non-digit is swallowed by returning 1 unless it is a minus at the start, the
        // range allows negatives, and no minus remains at or after the selection's end. Control
        // characters such as backspace pass through.
        bool minus = wParam == L'-' && min_ < 0 && model_.SelStart() == 0 &&
                     model_.Text().find(L'-', model_.SelEnd()) == CString::npos;
        if (!minus)
            return 1;
    }
    return MEdit::OnWindowMessage(msg, wParam, lParam);
}

int MSpinButton::OnControlSetCursor(unsigned flags, CPoint pt) {
    if (ArrowAt(pt) != 0) {
        // The pointer shows the arrow cursor over the arrows instead of the edit's cursor.
        Platform::Get().SetCursor(CursorShape::Arrow);
        return 1;
    }
    return MEdit::OnControlSetCursor(flags, pt);
}

int MSpinButton::OnControlMouseMove(unsigned flags, CPoint pt) {
    int hot = ArrowAt(pt);
    // Repaints only when the pointer enters or leaves an arrow.
    if (hot != hotArrow_) {
        hotArrow_ = hot;
        UpdateControl(1, 0);
    }
    return MEdit::OnControlMouseMove(flags, pt);
}

int MSpinButton::OnControlLButtonDown(unsigned flags, CPoint pt) {
    // While disabled, a press on an arrow goes to the edit like any other press.
    int arrow = enabled_ ? ArrowAt(pt) : 0;
    if (arrow == 0)
        return MEdit::OnControlLButtonDown(flags, pt);
    if (model_.Text() != std::to_wstring(value_))
        Commit();
    pressedArrow_ = arrow;
    repeatTicks_ = 0;
    // The first step happens at the press; the timer then ticks every 60 ms.
    StepBy(arrow);
    if (manager_)
        manager_->SetTimer(this, kRepeatTimer, kRepeatMs);
    return 1;
}

int MSpinButton::OnControlLButtonUp(unsigned flags, CPoint pt) {
    if (pressedArrow_) {
        // Ends the repeat; the edit never sees this release.
        pressedArrow_ = 0;
        if (manager_)
            manager_->KillTimer(this, kRepeatTimer);
        UpdateControl(1, 0);
        return 1;
    }
    return MEdit::OnControlLButtonUp(flags, pt);
}

// A quick second click on an arrow is a second step, not a word selection.
int MSpinButton::OnControlLButtonDblClk(unsigned flags, CPoint pt) {
    if (ArrowAt(pt) != 0)
        return OnControlLButtonDown(flags, pt);
    return MEdit::OnControlLButtonDblClk(flags, pt);
}

int MSpinButton::OnControlTimer() {
    if (!pressedArrow_)
        return 0;
    // Ticks below kFirstRepeatTicks only count, giving a pause; after that every tick steps once.
    if (++repeatTicks_ >= kFirstRepeatTicks)
        StepBy(pressedArrow_);
    return 1;
}

int MSpinButton::OnControlScroll(int, unsigned direction, CPoint) {
    if (!enabled_)
        return 0;
    if (model_.Text() != std::to_wstring(value_))
        Commit();
    // Direction 1 steps down, any other direction up.
    StepBy(direction == 1 ? -1 : 1);
    return 1;
}

int MSpinButton::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (focused_ && enabled_ && modifiers == 0) {
        if (vk == VK_UP || vk == VK_DOWN) {
            if (model_.Text() != std::to_wstring(value_))
                Commit();
            StepBy(vk == VK_UP ? 1 : -1);
            return 1;
        }
        if (vk == VK_RETURN) {
            // Enter commits the text and then still goes to the edit.
            Commit();
            return MEdit::OnControlKeyDown(vk, repeat, modifiers);
        }
    }
    return MEdit::OnControlKeyDown(vk, repeat, modifiers);
}

int MSpinButton::SetControlFocus(int focus) {
    // Losing focus commits whatever was typed.
    if (!focus && focused_)
        Commit();
    return MEdit::SetControlFocus(focus);
}

// ---- Drawing ---------------------------------------------------------------------------------

void MSpinButton::DrawArrow(HDC& hdc, const CRect& r, bool up, bool hot, bool pressed) const {
    // Hover draws a light tint behind the sign and a press a darker one.
    if (hot || pressed)
        MRender::DrawRoundRectange(hdc, r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2, 3,
                                   pressed ? 0x40000000 : 0x18000000, 1, true);
    DCSave save(hdc);
    cairo_t* cr = hdc->Cairo();
    double cx = r.left + r.Width() / 2.0, cy = r.top + r.Height() / 2.0;
    if (ArrowsAtBothEnds()) {
        // Plus and minus signs at the two ends.
        cairo_move_to(cr, cx - 4, cy);
        cairo_line_to(cr, cx + 4, cy);
        // Only the plus gets the vertical stroke.
        if (up) {
            cairo_move_to(cr, cx, cy - 4);
            cairo_line_to(cr, cx, cy + 4);
        }
    } else {
        // d = -1 turns the chevron upward: its ends sit at cy + 1.5 and its apex at cy - 1.5; d =
        // 1 mirrors it.
        double d = up ? -1 : 1;
        cairo_move_to(cr, cx - 3.5, cy - d * 1.5);
        cairo_line_to(cr, cx, cy + d * 1.5);
        cairo_line_to(cr, cx + 3.5, cy - d * 1.5);
    }
    cairo_set_line_width(cr, 1.5);
    MRender::SetSource(hdc, enabled_ ? 0xFE505050 : 0xFEB4B4B4);
    cairo_stroke(cr);
}

void MSpinButton::DrawDecoration(HDC& hdc, const CRect& rect) {
    MEdit::DrawDecoration(hdc, rect);
    // Both arrows are drawn over the edit's own decoration, lit from hotArrow_ and pressedArrow_.
    DrawArrow(hdc, UpArrowRect(), true, hotArrow_ == 1, pressedArrow_ == 1);
    DrawArrow(hdc, DownArrowRect(), false, hotArrow_ == -1, pressedArrow_ == -1);
}

}  // namespace VKUI
