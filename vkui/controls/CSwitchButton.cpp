/*
 * Implements an on/off switch. The mouse and key handlers update check_, hover_ and down_ and ask
 * for a repaint. RenderControl turns those three into one frame of the off or on picture, or into
 * a drawn track and knob when that picture is absent. A click toggles only when the press and the
 * release both land on the control. Toggle is the one path that sends code 2, while SetCheck
 * changes the state without a message.
 */
#include "vkui/controls/CSwitchButton.h"

#include <algorithm>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
MControl* CreateCSwitchButton(const ControlArgs& a) {
    return new CSwitchButton(a.parent, a.id, a.rect, a.p1, a.p2);
}
const ControlRegistrar kRegistrar(L"CSwitchButton", &CreateCSwitchButton);

constexpr ARGB kTrackOff = 0xFFC8CCD2;
constexpr ARGB kTrackOn = 0xFF4BA5C9;
constexpr ARGB kKnob = 0xFFFFFFFF;
}  // namespace

CSwitchButton::CSwitchButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
    // Takes part in keyboard focus so that Space or Enter can reach OnControlKeyDown.
    tabStop_ = 1;
    vAlign_ = 4;
}

int CSwitchButton::SetImage(const wchar_t* offPath, const wchar_t* onPath, int frames) {
    auto load = [&](const wchar_t* path, Picture& into) {
        // Each picture is cleared first, so a null path or a failed load leaves it empty and
        // RenderControl falls back to DrawStandIn.
        into = {};
        if (!manager_ || !path)
            return;
        // A frame count below 1 is treated as 1.
        if (ImgResInfo* info = manager_->AddImgResInfo(path, std::max(1, frames)))
            into = {info->image, info->frameWidth, info->frameHeight, info->frameCount};
    };
    load(offPath, off_);
    load(onPath, on_);
    UpdateControl(1, 0);
    return 1;
}

int CSwitchButton::SetCheck(int check) {
    // Any nonzero value becomes 1, so the comparison with check_ only sees a real change.
    check = check ? 1 : 0;
    if (check != check_) {
        check_ = check;
        // No notification is sent here; only Toggle sends code 2.
        hover_ = 0;
        UpdateControl(1, 0);
    }
    return check_;
}

void CSwitchButton::Toggle() {
    check_ = !check_;
    UpdateControl(1, 0);
    SendMessageW(2, 0, check_);
}

int CSwitchButton::OnControlMouseMove(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    // Hover is frozen while the button is held, so a press keeps its pressed look while the
    // pointer wanders.
    if (!down_ && hover_ != (inside ? 1 : 0)) {
        hover_ = inside ? 1 : 0;
        UpdateControl(1, 0);
    }
    return inside ? 1 : 0;
}

int CSwitchButton::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    down_ = 1;
    hover_ = 1;
    UpdateControl(1, 0);
    return 1;
}

int CSwitchButton::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    // down_ is cleared before the position test, so a release outside still ends the press.
    bool wasDown = down_ != 0;
    down_ = 0;
    if (!rect_.PtInRect(pt)) {
        hover_ = 0;
        UpdateControl(1, 0);
        return 0;
    }
    // Toggles only when the press also began on the switch; a release over it after a press
    // elsewhere does nothing.
    if (wasDown)
        Toggle();
    return 1;
}

int CSwitchButton::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (enabled_ && IsFocusControl() && IsActivationKey(vk, modifiers)) {
        Toggle();
        return 1;
    }
    return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
}

int CSwitchButton::SetControlFocus(int focus) {
    // Repaints only on a real change, since focus decides whether the focus mark is drawn.
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

void CSwitchButton::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    // Drops any press or hover, because a disabled switch ignores the mouse events that would
    // otherwise clear them.
    down_ = hover_ = 0;
    cacheValid_ = 0;
}

void CSwitchButton::Inspect(InspectState& out) const {
    out.checked = check_;
}

void CSwitchButton::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void CSwitchButton::RenderControl(HDC& hdc, CRect rect) {
    const Picture& p = check_ ? on_ : off_;
    // Picks the frame index: 3 when disabled, 2 while pressed, otherwise hover_ (0 or 1).
    // StateFrame maps any index the strip lacks to 0.
    int state = !enabled_ ? 3 : down_ ? 2 : hover_;
    if (p.image && p.width > 0 && p.height > 0) {
        // Natural size, shrunk (keeping the shape) when the switch is smaller.
        double fit = std::min({1.0, static_cast<double>(rect.Width()) / p.width,
                               static_cast<double>(rect.Height()) / p.height});
        // Example: a 60x30 picture in a 40x40 switch gives fit = min(1, 0.667, 1.333) = 0.667, so
        // it is drawn 40x20.
        int w = static_cast<int>(p.width * fit), h = static_cast<int>(p.height * fit);
        CPoint o = MRender::GetOriginPoint(rect, w, h, hAlign_, vAlign_);
        int frame = StateFrame(state, p.frames);
        // The source x is frame * width, so the frames sit side by side in the strip.
        MRender::DrawImage(
            hdc, p.image.get(),
            CRect(rect.left + o.x, rect.top + o.y, rect.left + o.x + w, rect.top + o.y + h),
            frame * p.width, 0, p.width, p.height);
    } else {
        DrawStandIn(hdc, rect);
    }
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

void CSwitchButton::DrawStandIn(HDC& hdc, const CRect& rect) {
    // The track is at most twice as wide as it is high: a 50x20 rect gives h = 20 and w = 40.
    int h = std::min(rect.Height(), rect.Width() / 2);
    int w = std::min(rect.Width(), 2 * h);
    CPoint o = MRender::GetOriginPoint(rect, w, h, hAlign_, vAlign_);
    int x = rect.left + o.x, y = rect.top + o.y;
    ARGB track = check_ ? kTrackOn : kTrackOff;
    if (!enabled_)
        track = (track & 0x00FFFFFF) | 0x80000000u;
    MRender::DrawRoundRectange(hdc, x, y, w, h, h / 2, track, 1, true);
    int knob = h - 4;
    // The knob leaves a 2-pixel margin. With w = 40 and h = 20 it is 16 wide, at x + 2 when off
    // and at x + 22 when on.
    int kx = check_ ? x + w - 2 - knob : x + 2;
    MRender::DrawRoundRectange(hdc, kx, y + 2, knob, knob, knob / 2, kKnob, 1, true);
}

}  // namespace VKUI
