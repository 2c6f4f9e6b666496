/*
 * Implements the check box on MButton: the mouse handlers track hover and press through SetState,
 * the keyboard goes through ActivateByKey, and both end by toggling check_. state_ keeps the
 * normal, hover, pressed or disabled index in its low two bits and adds 4 when checked, via
 * CheckedState, and drawing picks the picture frame from that index. It is registered with the
 * factory, which passes p1 and p2 as visible and enabled.
 */
#include "vkui/controls/CCheckButton.h"

#include <algorithm>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CCheckButton", [](const ControlArgs& a) -> MControl* {
    return new CCheckButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
constexpr int kTextGap = 6;
constexpr int kFallbackBox = 16;
}  // namespace

CCheckButton::CCheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                           int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {
    hAlign_ = 0;
    // Eight picture frames, one for each state index 0..7.
    frames_ = 8;
}

int CCheckButton::SetCheck(int check) {
    // While disabled the check stays unchanged and is just returned.
    if (!enabled_)
        return check_;
    check = check ? 1 : 0;
    if (check != check_) {
        check_ = check;
        // Keeps the hover and press bits and replaces the check bit. Example: hover (1) becoming
        // checked gives 5.
        state_ = (state_ & 3) + (check_ ? 4 : 0);
        UpdateControl(1, 0);
    }
    return check_;
}

void CCheckButton::SetControlEnabled(int enabled) {
    MButton::SetControlEnabled(enabled);
    // Enabling or disabling resets the state to normal or disabled and keeps the check.
    state_ = CheckedState(enabled ? 0 : 3);
}

int CCheckButton::OnControlMouseMove(unsigned, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    // While armed, moving does not change the state, so the pressed frame stays while dragging.
    if (enabled_ && !armed_)
        SetState(CheckedState(inside ? 1 : 0));
    return inside ? 1 : 0;
}

int CCheckButton::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    armed_ = 1;
    SetState(CheckedState(2));
    return 1;
}

int CCheckButton::OnControlLButtonUp(unsigned, CPoint pt) {
    // Disarmed before the enabled test, so every release clears the press.
    bool wasArmed = armed_;
    armed_ = 0;
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    // Toggles only when the press and the release were both inside.
    if (inside && wasArmed) {
        OnClicked();
        if (!enabled_)  // the parent may disable the box while handling the click
            return 1;
    }
    // CheckedState reads check_ after the toggle, so the hover frame shows the new check.
    SetState(CheckedState(inside ? 1 : 0));
    return 1;
}

void CCheckButton::OnClicked() {
    check_ = !check_;
    state_ = CheckedState(1);
    UpdateControl(1, 0);
    SendMessageW(2, 0, 0);
}

void CCheckButton::ActivateByKey() {
    check_ = !check_;
    // Keeps the current hover or press bits; code 7 carries the new check in lParam, unlike a
    // click's code 2.
    state_ = CheckedState(state_ & 3);
    UpdateControl(1, 0);
    SendMessageW(7, 0, check_);
}

int CCheckButton::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
    if (!enabled_ || !visible_)
        return 0;
    // The hot key needs the exact modifiers; the activation keys also need the focus.
    bool hotKey = hotKeyVk_ != 0 && vk == hotKeyVk_ && modifiers == hotKeyMod_;
    if (hotKey || (IsActivationKey(vk, modifiers) && (focused_ || IsFocusControl()))) {
        ActivateByKey();
        return 1;
    }
    return 0;
}

void CCheckButton::Inspect(InspectState& out) const {
    out.text = title_;
    out.checked = check_;
}

// ---- Drawing -------------------------------------------------------------------------------

bool CCheckButton::PictureIsWhole() const {
    // The picture counts as whole when it is at most 4 px narrower than the control. Example: a 96
    // px picture on a 100 px control.
    return image_ && imageWidth_ >= rect_.Width() - 4;
}

CRect CCheckButton::BoxRect() const {
    // Without a picture the box is a square of 16 px, or height - 2 when smaller; a 14 px high
    // control gives 12.
    int w = image_ ? imageWidth_ : std::min(kFallbackBox, rect_.Height() - 2);
    int h = image_ ? imageHeight_ : w;
    int top = rect_.top + (rect_.Height() - h) / 2;
    return {rect_.left, top, rect_.left + w, top + h};
}

void CCheckButton::RenderControl(HDC& hdc, CRect rect) {
    // A disabled control always uses the disabled frame with its check, whatever state_ holds.
    int state = enabled_ ? state_ : CheckedState(3);
    DrawBackground(hdc, rect, state);
    DrawContent(hdc, rect, state);
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

void CCheckButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    if (PictureIsWhole()) {
        MRender::DrawImageFrame(hdc, image_.get(), rect, StateFrame(state, frames_) * imageWidth_,
                                0, imageWidth_, imageHeight_, frameSize_);
        return;
    }
    CRect box = BoxRect();
    // A picture of zero width falls back to the drawn check.
    if (image_ && imageWidth_ > 0)
        MRender::DrawImage(hdc, image_.get(), box, StateFrame(state, frames_) * imageWidth_, 0,
                           imageWidth_, imageHeight_);
    else
        DrawFallbackCheck(hdc, box, state, false);
}

ARGB CCheckButton::TextColorFor(int state) const {
    // Low bits 3 mean disabled, so the title turns grey.
    return (state & 3) == 3 ? 0xFF808080 : textColour_;
}

void CCheckButton::DrawContent(HDC& hdc, const CRect& rect, int state) {
    if (PictureIsWhole()) {
        CRect area = rect;
        // In whole-picture mode a pressed control shifts its title by 1 px.
        if ((state & 3) == 2)
            area.OffsetRect(1, 1);
        DrawTitle(hdc, area, title_, TextColorFor(state), TitleFont(state),
                  DT_CENTER | (vAlign_ & 0xC) | DT_SINGLELINE);
        return;
    }
    CRect area(BoxRect().right + kTextGap, rect.top, rect.right, rect.bottom);
    DrawTitle(hdc, area, title_, TextColorFor(state), TitleFont(state),
              (hAlign_ & 3) | (vAlign_ & 0xC) | DT_SINGLELINE);
}

}  // namespace VKUI
