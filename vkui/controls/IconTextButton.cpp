/*
 * Paints a state-driven button: an optional nine-grid background frame, an optional icon strip,
 * and the title in the colour for the state, icon and text placed as one group. State changes come
 * from subclasses through SetState and from enabling; the keyboard handler gives a focused,
 * enabled button a click without the mouse.
 */
#include "vkui/controls/IconTextButton.h"

#include <algorithm>

#include "vkui/core/MRender.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
constexpr int kIconGap = 6;
}

IconTextButton::IconTextButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                               int visible, int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1),
      textColours_{0xFF373737, 0xFF373737, 0xFF373737, 0xFF808080} {
    tabStop_ = 1;
    hAlign_ = 1;
    // hAlign_ 1 centres the icon-and-text group; state 3 is the disabled look.
    state_ = enabled ? 0 : 3;
}

bool IconTextButton::SetIconImage(const wchar_t* path, int frames) {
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

void IconTextButton::SetTextButtonColor(ARGB normal, ARGB hover, ARGB pressed, ARGB disabled) {
    textColours_[0] = normal;
    textColours_[1] = hover;
    textColours_[2] = pressed;
    textColours_[3] = disabled;
    UpdateControl(1, 0);
}

void IconTextButton::SetFrameSize(int size) {
    frameSize_ = std::max(0, size);
    UpdateControl(1, 0);
}

void IconTextButton::SetTextRect(CRect rect) {
    textRect_ = rect;
    UpdateControl(1, 0);
}

void IconTextButton::SetState(int state) {
    if (state == state_)
        return;
    state_ = state;
    UpdateControl(1, 0);
}

void IconTextButton::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    // Enabling always resets the look to normal, dropping any hover; clearing cacheValid_ marks
    // the picture stale without repainting here.
    state_ = enabled ? 0 : 3;
    cacheValid_ = 0;
}

int IconTextButton::SetControlFocus(int focus) {
    focused_ = focus ? 1 : 0;
    return MControlFont::SetControlFocus(focus);
}

int IconTextButton::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    // Only with no modifiers; both codes go out back to back, as a press and release would send
    // them.
    if (enabled_ && IsFocusControl() && modifiers == 0 && (vk == VK_SPACE || vk == VK_RETURN)) {
        SendMessageW(1, 0, 0);
        SendMessageW(2, 0, 0);
        return 1;
    }
    return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
}

void IconTextButton::Inspect(InspectState& out) const {
    out.text = title_;
}

void IconTextButton::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void IconTextButton::RenderControl(HDC& hdc, CRect rect) {
    // DrawnState lets subclasses substitute another state; clamping keeps the index within the
    // four colours and frames.
    int state = std::clamp(DrawnState(), 0, 3);
    if (image_ && imageWidth_ > 0) {
        // A background with fewer frames than states reuses its last frame.
        int frame = std::min(state, std::max(0, frames_ - 1));
        MRender::DrawImageFrame(hdc, image_.get(), rect, frame * imageWidth_, 0, imageWidth_,
                                imageHeight_, frameSize_);
    }
    CRect box = rect;
    if (!textRect_.IsRectEmpty()) {
        box = textRect_;
        box.OffsetRect(rect.left, rect.top);
    }
    FontSpec font = GetFontSpec();
    CSize text = title_.empty() ? CSize() : MRender::GetTextBounds(font, title_);
    int iconW = icon_ ? iconWidth_ : 0;
    int gap = iconW > 0 && text.cx > 0 ? kIconGap : 0;
    // Example: a 120-pixel box, a 16-pixel icon and 50-pixel text give a 72-pixel group starting
    // 24 pixels in; without text or icon the gap is dropped.
    int group = iconW + gap + text.cx;
    int x = hAlign_ == 1   ? box.left + (box.Width() - group) / 2
            : hAlign_ == 2 ? box.right - group
                           : box.left;
    int shift = state == 2 ? 1 : 0;
    if (icon_) {
        int frame = std::min(state, iconFrames_ - 1);
        int y = box.top + (box.Height() - iconHeight_) / 2;
        MRender::DrawImage(hdc, icon_.get(), CRect(x, y, x + iconWidth_, y + iconHeight_),
                           frame * iconWidth_, 0, iconWidth_, iconHeight_);
    }
    if (text.cx > 0) {
        // The pressed shift moves the whole text box, right edge included, one pixel right and
        // down.
        CRect t(x + iconW + gap + shift, box.top + shift, box.right + shift, box.bottom + shift);
        MRender::DrawTextW(hdc, t, title_, textColours_[state], font,
                           DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

}  // namespace VKUI
