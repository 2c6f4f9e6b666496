/*
 * A radio-style mode button with eight looks: states 0 to 3 are normal, hover, pressed and
 * disabled, and 4 to 7 the same while checked. A user click or activation key checks it, unchecks
 * same-group LightModeButton siblings through ResetGroupCheck, and sends code 2. RenderControl
 * draws the background frame for the state, or a rounded plate without an image, then the icon and
 * the title.
 */
#include "vkui/controls/LightModeButton.h"

#include <algorithm>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/Siblings.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
MControl* CreateLightModeButton(const ControlArgs& a) {
    return new LightModeButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
}
const ControlRegistrar kRegistrar(L"LightModeButton", &CreateLightModeButton);
constexpr int kIconMargin = 10;
constexpr int kIconGap = 8;
}  // namespace

LightModeButton::LightModeButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                                 int visible, int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1) {
    tabStop_ = 1;
    vAlign_ = 4;
    frames_ = 8;
    state_ = enabled ? 0 : 3;
}

void LightModeButton::SetState(int state) {
    if (state == state_)
        return;
    state_ = state;
    UpdateControl(1, 0);
}

void LightModeButton::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    // Keeps the check visible across the enable change: a checked button being disabled goes to 7.
    state_ = enabled ? (check_ ? 4 : 0) : (check_ ? 7 : 3);
    cacheValid_ = 0;
}

int LightModeButton::SetControlFocus(int focus) {
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

int LightModeButton::OnControlMouseMove(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    // While pressed_ is set, moves leave the state as it is.
    if (!pressed_)
        SetState(Rest(inside));
    return inside ? 1 : 0;
}

int LightModeButton::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    SetState(check_ ? 6 : 2);
    return 1;
}

void LightModeButton::CheckFromUser() {
    // check_ is set before ResetGroupCheck, which skips this button, and code 2 goes out even if
    // the button was already checked.
    check_ = 1;
    ResetGroupCheck();
    SendMessageW(2, 0, 0);
}

int LightModeButton::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    // Only a press that started here (state 2 or 6 from OnControlLButtonDown) checks the button; a
    // release after pressing elsewhere just restores the resting look.
    bool wasPressed = state_ == 2 || state_ == 6;
    if (inside && wasPressed)
        CheckFromUser();
    SetState(Rest(inside));
    return inside ? 1 : 0;
}

int LightModeButton::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (enabled_ && IsFocusControl() && IsActivationKey(vk, modifiers)) {
        CheckFromUser();
        SetState(Rest(false));
        return 1;
    }
    return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
}

int LightModeButton::SetCheck(int check) {
    // Disabled buttons ignore it and report their current check. Otherwise the state resets to the
    // checked or normal resting look even when the check is unchanged, and only a new check
    // unchecks the group.
    if (!enabled_)
        return check_;
    check = check ? 1 : 0;
    bool changed = check != check_;
    check_ = check;
    state_ = check_ ? 4 : 0;
    if (changed) {
        if (check_)
            ResetGroupCheck();
        UpdateControl(1, 0);
    }
    return check_;
}

void LightModeButton::SetControlCheck(int check) {
    // Unlike SetCheck this also works while disabled, keeps the disabled look, and leaves the rest
    // of the group as it is.
    check = check ? 1 : 0;
    if (check == check_)
        return;
    check_ = check;
    state_ = enabled_ ? (check_ ? 4 : 0) : (check_ ? 7 : 3);
    UpdateControl(1, 0);
}

void LightModeButton::ResetGroupCheck() {
    for (MControl* c : SiblingsOf(this)) {
        auto* other = dynamic_cast<LightModeButton*>(c);
        if (!other || other == this || other->group_ != group_ || !other->check_)
            continue;
        other->check_ = 0;
        // Siblings lose the check directly, not through their SetCheck, so no sibling repeats the
        // group reset; a disabled sibling keeps the disabled look.
        other->state_ = other->enabled_ ? 0 : 3;
        other->UpdateControl(1, 0);
    }
}

bool LightModeButton::SetIconImage(const wchar_t* path, int frames) {
    if (!manager_ || !path)
        return false;
    ImgResInfo* info = manager_->AddImgResInfo(path, std::max(1, frames));
    if (!info)
        return false;
    icon_ = info->image;
    iconWidth_ = info->frameWidth;
    iconHeight_ = info->frameHeight;
    iconFrames_ = info->frameCount;
    UpdateControl(1, 0);
    return true;
}

void LightModeButton::Inspect(InspectState& out) const {
    out.text = title_;
    out.checked = check_;
}

void LightModeButton::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void LightModeButton::RenderControl(HDC& hdc, CRect rect) {
    int state = std::clamp(state_, 0, 7);
    if (image_ && imageWidth_ > 0) {
        DrawImageFrameIndex(hdc, rect, std::min(state, frames_ - 1));
    } else {
        // Stand-in: a rounded plate, tinted while checked, lighter while hovered.
        ARGB plate = check_ ? 0xFF4BA5C9 : (state == 1 || state == 2) ? 0xFFE4E8EE : 0xFFF2F4F7;
        MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), 4, plate,
                                   1, true);
    }
    int x = rect.left + kIconMargin;
    if (icon_) {
        // Icon frames follow the state without the check (normal, hover, pressed, disabled).
        int frame = StateFrame(state & 3, iconFrames_);
        int y = rect.top + (rect.Height() - iconHeight_) / 2;
        MRender::DrawImage(hdc, icon_.get(), CRect(x, y, x + iconWidth_, y + iconHeight_),
                           frame * iconWidth_, 0, iconWidth_, iconHeight_);
        x += iconWidth_ + kIconGap;
    }
    // White text is only for the plain checked plate; any disabled button uses the grey.
    ARGB colour = !enabled_ ? 0xFF808080 : (!image_ && check_) ? 0xFFFFFFFF : textColour_;
    MRender::DrawTextW(hdc, CRect(x, rect.top, rect.right - kIconMargin, rect.bottom), title_,
                       colour, GetFontSpec(), hAlign_ | vAlign_ | DT_SINGLELINE);
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

}  // namespace VKUI
