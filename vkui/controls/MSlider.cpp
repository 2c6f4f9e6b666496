/*
 * Runs a horizontal slider whose value is stored as progress above min_. Every setter and input
 * path ends in LayoutThumb, which places thumb_ from progress_ and the width, and then in a
 * repaint. Mouse input goes through MoveThumbPos, which turns a client x back into progress and
 * sends code 8; keys go through StepBy, which sends code 8 and then code 2. state_ (0 normal, 1
 * hover, 2 dragging) is shared by input, the value tip and RenderControl.
 */
#include "vkui/controls/MSlider.h"

#include <algorithm>
#include <string>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
// The factory passes p1 and p2 on as the visible and enabled flags.
const ControlRegistrar kRegister(L"MSlider", [](const ControlArgs& a) -> MControl* {
    return new MSlider(a.parent, a.id, a.rect, a.p1, a.p2);
});
constexpr int kDefaultThumb = 9;
}  // namespace

MSlider::MSlider(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
    textColour_ = 0xFF050505;
    tabStop_ = 1;
    frames_ = 1;
    LayoutThumb();
}

MSlider::~MSlider() = default;

void MSlider::InitControl(PaintManager* manager) {
    MControlFont::InitControl(manager);
    // SetThumbImage keeps the path even when it fails for lack of a manager, so a path given
    // before the control was attached is loaded here.
    if (!thumbPath_.empty() && !thumbImage_)
        SetThumbImage(thumbPath_.c_str());
}

bool MSlider::SetThumbImage(const wchar_t* path) {
    thumbPath_ = path ? path : L"";
    thumbImage_.reset();
    if (!manager_ || thumbPath_.empty())
        return false;
    ImgResInfo* info = manager_->AddImgResInfo(thumbPath_.c_str(), 1);
    if (!info)
        return false;
    thumbImage_ = info->image;
    // Frames sit side by side, each as wide as the picture is high: a 27 x 9 picture gives 3
    // frames of 9 pixels. The max with 1 avoids a division by zero and a count of no frames.
    int h = std::max(1, thumbImage_->Height());
    thumbFrames_ = std::max(1, thumbImage_->Width() / h);
    LayoutThumb();
    UpdateControl(1, 0);
    return true;
}

CSize MSlider::ThumbSize() const {
    if (!thumbImage_)
        return {kDefaultThumb, kDefaultThumb};
    return {thumbImage_->Width() / thumbFrames_, thumbImage_->Height()};
}

void MSlider::LayoutThumb() {
    CSize t = ThumbSize();
    int range = max_ - min_;
    // The centre is progress / range of the width: progress 5 of 10 on 200 pixels gives 100.
    // 64-bit math keeps progress times width from overflowing.
    int centre =
        range > 0 ? static_cast<int>(static_cast<long long>(progress_) * rect_.Width() / range) : 0;
    int left = rect_.left + centre - t.cx / 2;
    // At progress 10 of 10 with a 9-pixel thumb, left would be 196 and is clamped to right - 9 =
    // 191. The max keeps the bounds ordered when the control is narrower than the thumb.
    left = std::clamp(left, rect_.left, std::max(rect_.left, rect_.right - t.cx));
    int top = rect_.top + (rect_.Height() - t.cy) / 2;
    thumb_ = CRect(left, top, left + t.cx, top + t.cy);
}

void MSlider::SetControlRect(CRect rect) {
    MControlFont::SetControlRect(rect);
    LayoutThumb();
}

void MSlider::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    // Drops hover and drag, so a drag in progress ends.
    state_ = 0;
}

int MSlider::SetControlFocus(int focus) {
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

int MSlider::SetProgress(int value) {
    // Negative values are ignored even where min_ is negative, and the current value is returned.
    if (value < 0)
        return GetProgress();
    value = std::clamp(value, min_, std::max(min_, max_));
    if (value - min_ != progress_) {
        progress_ = value - min_;
        LayoutThumb();
        UpdateControl(1, 0);
    }
    return GetProgress();
}

void MSlider::SetMinProgress(int min) {
    // The absolute value is kept: at 4 in 0..10, SetMinProgress(5) clamps 4 to 5 and stores
    // progress 0. A minimum above max_ becomes max_.
    int value = GetProgress();
    min_ = std::min(min, max_);
    progress_ = std::clamp(value, min_, max_) - min_;
    LayoutThumb();
    UpdateControl(1, 0);
}

void MSlider::SetMaxProgress(int max) {
    int value = GetProgress();
    max_ = std::max(max, min_);
    progress_ = std::clamp(value, min_, max_) - min_;
    LayoutThumb();
    UpdateControl(1, 0);
}

void MSlider::MoveThumbPos(int x) {
    int range = max_ - min_;
    // The span is the width less half a thumb: 200 pixels and a 9-pixel thumb give 196, so x 98
    // pixels in maps to 10 * 98 / 196 = 5. Points beyond either end clamp to 0 or the range.
    int span = rect_.Width() - ThumbSize().cx / 2;
    int progress =
        span > 0 ? static_cast<int>(static_cast<long long>(range) * (x - rect_.left) / span) : 0;
    progress = std::clamp(progress, 0, std::max(0, range));
    if (progress == progress_)
        return;
    progress_ = progress;
    LayoutThumb();
    UpdateControl(1, 0);
    SendMessageW(8, static_cast<unsigned>(GetProgress()), 0);
    ShowValueTip();
}

void MSlider::ShowValueTip() {
    // The tip shows only while dragging, with value times scale_ in 64 bits; it is tagged with
    // this id so a release clears only this slider's tip.
    if (!showText_ || !manager_ || state_ != 2)
        return;
    manager_->SetTooltip(std::to_wstring(static_cast<long long>(GetProgress()) * scale_), rect_);
    manager_->SetTooltipCtrlID(id_);
}

void MSlider::SetState(int state) {
    if (state == state_)
        return;
    state_ = state;
    UpdateControl(1, 0);
}

// ---- Input ---------------------------------------------------------------------------------

int MSlider::OnControlMouseMove(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    if (state_ == 2) {
        MoveThumbPos(pt.x);
        return 1;
    }
    SetState(thumb_.PtInRect(pt) ? 1 : 0);
    return rect_.PtInRect(pt) ? 1 : 0;
}

int MSlider::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    // A press beside the thumb jumps it first; the test below uses the moved thumb, so dragging
    // starts only if the thumb landed under the pointer.
    if (!thumb_.PtInRect(pt))
        MoveThumbPos(pt.x);
    if (thumb_.PtInRect(pt)) {
        SetState(2);
        ShowValueTip();
    }
    return 1;
}

int MSlider::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool wasDragging = state_ == 2;
    SetState(thumb_.PtInRect(pt) ? 1 : 0);
    if (wasDragging && manager_ && manager_->GetTooltipCtrlID() == id_)
        manager_->ClearTooltip();
    // Code 2 goes out on every release while enabled, dragged or not.
    SendMessageW(2, 0, 0);
    return 1;
}

void MSlider::StepBy(int delta) {
    int before = progress_;
    // Clamped to 0..range, so a delta of minus or plus range reaches either end from any progress.
    progress_ = std::clamp(progress_ + delta, 0, std::max(0, max_ - min_));
    if (progress_ == before)
        return;
    LayoutThumb();
    UpdateControl(1, 0);
    SendMessageW(8, static_cast<unsigned>(GetProgress()), 0);
    SendMessageW(2, 0, 0);
}

int MSlider::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (!enabled_ || modifiers != 0 || !(focused_ || IsFocusControl()))
        return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    int range = std::max(0, max_ - min_);
    // A page is a tenth of the range, at least 1: 0..10 gives 1, 0..100 gives 10.
    int page = std::max(1, range / 10);
    switch (vk) {
        case VK_LEFT:
        case VK_DOWN:
            StepBy(-1);
            return 1;
        case VK_RIGHT:
        case VK_UP:
            StepBy(1);
            return 1;
        case VK_PRIOR:
            StepBy(page);
            return 1;
        case VK_NEXT:
            StepBy(-page);
            return 1;
        case VK_HOME:
            StepBy(-range);
            return 1;
        case VK_END:
            StepBy(range);
            return 1;
        default:
            return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    }
}

void MSlider::Inspect(InspectState& out) const {
    out.text = std::to_wstring(GetProgress());
    out.selected = GetProgress();
}

// ---- Drawing -------------------------------------------------------------------------------

void MSlider::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MSlider::RenderControl(HDC& hdc, CRect rect) {
    int cy = rect.top + rect.Height() / 2;
    if (image_ && imageWidth_ > 0) {
        // The track picture keeps half its height at each end, at most a third of its width: a 30
        // x 8 picture keeps 4 pixels per end.
        int cap = std::min(imageHeight_ / 2, imageWidth_ / 3);
        MRender::DrawImageFrameMID(hdc, image_.get(), rect, 0, 0, imageWidth_, imageHeight_, cap, 0,
                                   cap, 0);
    } else {
        int h = std::max(2, std::min(4, rect.Height()));
        CRect track(rect.left, cy - h / 2, rect.right, cy - h / 2 + h);
        MRender::DrawRoundRectange(hdc, track.left, track.top, track.Width(), track.Height(), h / 2,
                                   0xFED2D2D2, 1, true);
        CRect filled = track;
        // The filled part ends at the thumb's centre.
        filled.right = thumb_.left + thumb_.Width() / 2;
        ARGB accent = enabled_ ? kAccentColor : 0xFEB4B4B4;
        MRender::DrawRoundRectange(hdc, filled.left, filled.top, filled.Width(), filled.Height(),
                                   h / 2, accent, 1, true);
    }
    if (thumbImage_) {
        int fw = thumbImage_->Width() / thumbFrames_;
        // With fewer frames than states the last frame is used: a 2-frame picture shows frame 1
        // while dragging.
        int frame = thumbFrames_ > 1 ? std::min(state_, thumbFrames_ - 1) : 0;
        MRender::DrawImage(hdc, thumbImage_.get(), thumb_, frame * fw, 0, fw,
                           thumbImage_->Height());
    } else {
        ARGB fill = !enabled_ ? 0xFEC8C8C8 : state_ ? kAccentColor : 0xFEFFFFFF;
        MRender::DrawRoundRectange(hdc, thumb_.left, thumb_.top, thumb_.Width(), thumb_.Height(),
                                   thumb_.Width() / 2, fill, 1, true);
        MRender::DrawRoundRectange(hdc, thumb_.left, thumb_.top, thumb_.Width(), thumb_.Height(),
                                   thumb_.Width() / 2, 0xFE787878, 1);
    }
    // A slim slider has no room for a mark around it: the mark rings the thumb.
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect.Height() < 16 ? thumb_ : rect);
}

}  // namespace VKUI
