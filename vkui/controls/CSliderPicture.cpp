/*
 * Animates horizontal slides between the frames of a picture strip. current_ is the shown frame
 * and target_ the destination; they differ only during a slide. One control timer drives both the
 * slide and the autoplay countdown. StartSlide wraps the index, resets progress_ and starts the
 * timer. Each tick adds 5% until FinishSlide commits target_, stops the timer unless autoplay
 * needs it, and notifies with code 2.
 */
#include "vkui/controls/CSliderPicture.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/core/ControlFactory.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CSliderPicture", [](const ControlArgs& a) -> MControl* {
    return new CSliderPicture(a.parent, a.id, a.rect, a.p1, a.p2);
});
constexpr unsigned kTimer = 1;
constexpr unsigned kTickMs = 15;
// 100 / 5 = 20 ticks of 15 ms, about 300 ms per slide.
constexpr int kStepPercent = 5;  // 20 ticks: 300 ms per slide
}  // namespace

CSliderPicture::CSliderPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPicture(parent, id, rect, visible, enabled) {
    mode_ = ShowStretch;
}

CSliderPicture::~CSliderPicture() {
    // Stops every timer of this control so no tick reaches a destroyed object.
    if (manager_)
        manager_->KillTimer(this);
}

void CSliderPicture::InitControl(PaintManager* manager) {
    MPicture::InitControl(manager);
    // Autoplay set before the control had a manager starts its timer here.
    if (autoMs_)
        manager->SetTimer(this, kTimer, kTickMs);
}

int CSliderPicture::SetImage(const wchar_t* path, int frames) {
    int ok = MControlFont::SetImage(path, frames);
    // A new strip always starts at frame 0 with no slide in progress.
    current_ = target_ = 0;
    return ok;
}

int CSliderPicture::OnCheckMouseResponse(unsigned, CPoint) {
    return enabled_ ? 1 : 0;
}

void CSliderPicture::SetAutoPlay(unsigned ms) {
    autoMs_ = ms;
    // The countdown restarts on every change, so the first advance comes a full period later.
    sinceAuto_ = 0;
    if (!manager_)
        return;
    if (autoMs_)
        manager_->SetTimer(this, kTimer, kTickMs);
    else if (!IsSliding())
        manager_->KillTimer(this, kTimer);
}

void CSliderPicture::StartSlide(int target, int direction) {
    int n = GetFrameCount();
    if (n <= 0)
        return;
    // Wraps both ways; with 4 frames, -1 becomes 3 and 5 becomes 1.
    target = ((target % n) + n) % n;
    // Aiming at the frame already shown is a no-op, so a finished slide is not replayed.
    if (target == current_)
        return;
    target_ = target;
    direction_ = direction;
    progress_ = 0;
    if (manager_)
        manager_->SetTimer(this, kTimer, kTickMs);
    UpdateControl(1, 0);
}

void CSliderPicture::FinishSlide() {
    current_ = target_;
    progress_ = 0;
    // Autoplay still needs the timer for its countdown.
    if (manager_ && !autoMs_)
        manager_->KillTimer(this, kTimer);
    UpdateControl(1, 0);
    SendMessageW(2, 0, current_);
}

void CSliderPicture::SetCurrentFrame(int index, bool animate) {
    int n = GetFrameCount();
    // Out-of-range indexes are ignored rather than wrapped.
    if (n <= 0 || index < 0 || index >= n)
        return;
    // Without a manager there is no timer, so the frame changes immediately.
    if (!animate || !manager_) {
        current_ = target_ = index;
        progress_ = 0;
        UpdateControl(1, 0);
        return;
    }
    StartSlide(index, index > current_ ? 1 : -1);
}

void CSliderPicture::Next() {
    // Counts from target_, so a Next during a slide aims one past the slide's destination and
    // restarts progress.
    StartSlide(target_ + 1, 1);
}

void CSliderPicture::Prev() {
    StartSlide(target_ - 1, -1);
}

int CSliderPicture::OnControlTimer() {
    // While sliding, the autoplay countdown does not advance.
    if (IsSliding()) {
        progress_ += kStepPercent;
        if (progress_ >= 100)
            FinishSlide();
        else
            UpdateControl(1, 0);
        return 1;
    }
    if (autoMs_) {
        sinceAuto_ += kTickMs;
        // With autoMs_ 3000 the countdown reaches it after 200 ticks of 15 ms.
        if (sinceAuto_ >= autoMs_) {
            sinceAuto_ = 0;
            Next();
        }
    }
    return 0;
}

int CSliderPicture::OnControlLButtonDown(unsigned, CPoint pt) {
    // Only clicks inside the control count; the notification carries the shown frame.
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    SendMessageW(1, 0, current_);
    return 1;
}

int CSliderPicture::OnControlScroll(int, unsigned direction, CPoint) {
    if (!enabled_ || GetFrameCount() < 2)
        return 0;
    // Direction 1 moves forward; any other value moves back.
    direction == 1 ? Next() : Prev();
    return 1;
}

int CSliderPicture::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (enabled_ && modifiers == 0 && IsFocusControl() && (vk == VK_LEFT || vk == VK_RIGHT)) {
        vk == VK_RIGHT ? Next() : Prev();
        return 1;
    }
    return MPicture::OnControlKeyDown(vk, repeat, modifiers);
}

void CSliderPicture::RenderControl(HDC& hdc, CRect rect) {
    if (!image_ || imageWidth_ <= 0)
        return;
    auto frame = [&](int index, int dx) {
        CRect at = rect;
        at.OffsetRect(dx, 0);
        MRender::DrawImage(hdc, image_.get(), at, index * imageWidth_, 0, imageWidth_,
                           imageHeight_);
    };
    // The clip keeps the two offset frames from drawing outside the control; DCSave restores it on
    // return.
    DCSave save(hdc);
    cairo_rectangle(hdc->Cairo(), rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(hdc->Cairo());
    if (!IsSliding()) {
        frame(current_, 0);
        return;
    }
    // Ease out: fast at first, settling at the end.
    double t = progress_ / 100.0;
    // At t 0.5, eased is 0.75; with width 200 the shift is 150, so the old frame sits at -150 and
    // the new one at +50 when direction_ is 1.
    double eased = 1 - (1 - t) * (1 - t);
    int shift = static_cast<int>(rect.Width() * eased);
    frame(current_, -direction_ * shift);
    frame(target_, direction_ * (rect.Width() - shift));
}

}  // namespace VKUI
