/*
 * Builds push buttons, registered with the control factory under "MButton", and tracks their state
 * from mouse and keyboard input. A press inside arms the button and sends code 1; the release
 * sends code 2 only when it follows that press and lands inside. The icon is loaded through the
 * paint manager, at once or in InitControl once the button is attached. RenderControl, reached
 * through DrawThroughCache, draws three layers in order: the background frame, the icon and title,
 * then the focus mark.
 */
#include "vkui/controls/MButton.h"

#include <algorithm>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/PaintManager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
// The factory's p1 and p2 arguments become the visible and enabled flags.
const ControlRegistrar kRegister(L"MButton", [](const ControlArgs& a) -> MControl* {
    return new MButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
// Pixels left between the icon and the title when both are drawn.
constexpr int kIconGap = 5;
}  // namespace

MButton::MButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                 int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1) {
    tabStop_ = 1;
    hAlign_ = 1;
    // A button created disabled starts in state 3, so its first paint already shows the disabled
    // frame.
    state_ = enabled ? 0 : 3;
}

MButton::~MButton() = default;

void MButton::InitControl(PaintManager* manager) {
    MControlFont::InitControl(manager);
    // An icon set before there was a manager is only remembered in iconPath_; it is loaded here,
    // unless a load already happened.
    if (!iconPath_.empty() && !icon_)
        LoadIcon();
}

bool MButton::SetIconImage(const wchar_t* path, int frames) {
    iconPath_ = path ? path : L"";
    iconFramesWanted_ = frames > 0 ? frames : 1;
    // The old icon is dropped first, so a failed or empty path leaves no stale picture behind.
    icon_.reset();
    iconWidth_ = iconHeight_ = 0;
    if (iconPath_.empty())
        return false;
    // True here means the path is kept, not that the picture exists; InitControl does the loading.
    if (!manager_)
        return true;  // loaded when the button is attached
    bool ok = LoadIcon();
    UpdateControl(1, 0);
    return ok;
}

bool MButton::LoadIcon() {
    if (!manager_)
        return false;
    ImgResInfo* info = manager_->AddImgResInfo(iconPath_.c_str(), iconFramesWanted_);
    if (!info)
        return false;
    icon_ = info->image;
    iconWidth_ = info->frameWidth;
    iconHeight_ = info->frameHeight;
    // iconFrames_ takes the count the manager reports, which may differ from iconFramesWanted_.
    iconFrames_ = info->frameCount;
    return true;
}

void MButton::SetFrameSize(int size) {
    frameSize_ = std::max(0, size);
    UpdateControl(1, 0);
}

void MButton::SetTextRect(CRect rect) {
    textRect_ = rect;
    UpdateControl(1, 0);
}

// Repaints only on a real change, so repeated mouse moves over the button do not redraw it.
void MButton::SetState(int state) {
    if (state == state_)
        return;
    state_ = state;
    UpdateControl(1, 0);
}

// ---- Input ---------------------------------------------------------------------------------

void MButton::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    // Dropping the armed flag means a release after the enabled flag changed can never send code
    // 2.
    armed_ = 0;
    state_ = enabled ? 0 : 3;
}

int MButton::SetControlFocus(int focus) {
    // Compared as booleans so only a real focus change repaints the focus mark.
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

int MButton::OnControlMouseMove(unsigned, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    // While armed, moves leave the pressed state alone, so the button stays pressed when the
    // cursor leaves it. The result reports the hit even when the button is disabled.
    if (enabled_ && !armed_)
        SetState(inside ? 1 : 0);
    return inside ? 1 : 0;
}

int MButton::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    Platform::Get().SetCursor(CursorShape::Hand);
    armed_ = 1;
    SetState(2);
    SendMessageW(1, 0, 0);
    return 1;
}

int MButton::OnControlLButtonUp(unsigned, CPoint pt) {
    // armed_ is read and cleared before the enabled check, so even a disabled release ends the
    // press.
    bool wasArmed = armed_;
    armed_ = 0;
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    SetState(inside ? 1 : 0);
    // A release outside only resets the state to 0; code 2 needs both the press and the release
    // inside.
    if (inside && wasArmed)
        SendMessageW(2, 0, 0);
    return 1;
}

int MButton::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (enabled_ && visible_ && IsActivationKey(vk, modifiers) && IsFocusControl()) {
        ActivateByKey();
        return 1;
    }
    return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
}

// Sends the click codes without changing state_, so no pressed frame is shown.
void MButton::ActivateByKey() {
    SendMessageW(1, 0, 0);
    SendMessageW(2, 0, 0);
}

void MButton::Inspect(InspectState& out) const {
    out.text = title_;
}

// ---- Drawing -------------------------------------------------------------------------------

void MButton::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MButton::RenderControl(HDC& hdc, CRect rect) {
    // A disabled button always draws state 3, whatever state_ still holds.
    int state = enabled_ ? state_ : 3;
    DrawBackground(hdc, rect, state);
    DrawContent(hdc, rect, state);
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

void MButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    if (image_ && imageWidth_ > 0) {
        // Frames lie side by side: frame 2 of an 80-pixel-wide frame starts at x 160.
        int frame = StateFrame(state, frames_);
        MRender::DrawImageFrame(hdc, image_.get(), rect, frame * imageWidth_, 0, imageWidth_,
                                imageHeight_, frameSize_);
        return;
    }
    // Without its picture the button still shows where it is and what state it is in.
    DrawFallbackButton(hdc, rect, state);
}

ARGB MButton::TextColorFor(int state) const {
    return state == 3 ? 0xFF808080 : textColour_;
}

CRect MButton::ContentArea(int state) const {
    CRect area = rect_;
    // textRect_ is relative to the button: (10,0,60,20) on a button at (100,50) becomes
    // (110,50,160,70).
    if (!textRect_.IsRectEmpty()) {
        area = textRect_;
        area.OffsetRect(rect_.left, rect_.top);
    }
    if (state == 2)
        area.OffsetRect(1, 1);
    return area;
}

void MButton::DrawIcon(HDC& hdc, const CRect& at, int state) const {
    if (!icon_ || iconWidth_ <= 0)
        return;
    int frame = StateFrame(state, iconFrames_);
    MRender::DrawImage(hdc, icon_.get(), at, frame * iconWidth_, 0, iconWidth_, iconHeight_);
}

FontSpec MButton::TitleFont(int) const {
    return GetFontSpec();
}

void MButton::DrawTitle(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                        const FontSpec& font, unsigned format) {
    MRender::DrawTextW(hdc, area, text, colour, font, format);
}

void MButton::DrawContent(HDC& hdc, const CRect& rect, int state) {
    (void)rect;
    CRect area = ContentArea(state);
    ARGB colour = TextColorFor(state);
    FontSpec font = TitleFont(state);
    if (!icon_) {
        DrawTitle(hdc, area, title_, colour, font, TitleFormat());
        return;
    }
    // Icon and title as one group, placed by the horizontal alignment.
    int textWidth = title_.empty() ? 0 : MRender::GetTextBounds(font, title_).cx;
    int group = iconWidth_ + (textWidth ? kIconGap + textWidth : 0);
    // Example: area 100 wide, icon 16, title 40 gives group 16+5+40 = 61, and centred x = left +
    // 19.
    int x = hAlign_ == 1   ? area.left + (area.Width() - group) / 2
            : hAlign_ == 2 ? area.right - group
                           : area.left;
    // A group wider than the area starts at its left edge instead of spilling out on the left.
    x = std::max(x, area.left);
    int y = area.top + (area.Height() - iconHeight_) / 2;
    DrawIcon(hdc, CRect(x, y, x + iconWidth_, y + iconHeight_), state);
    if (textWidth) {
        CRect text(x + iconWidth_ + kIconGap, area.top, area.right, area.bottom);
        // The group is placed already: the title starts right after the icon.
        DrawTitle(hdc, text, title_, colour, font, DT_LEFT | (vAlign_ & 0xC) | DT_SINGLELINE);
    }
}

}  // namespace VKUI
