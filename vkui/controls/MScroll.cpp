/*
 * Implements the scroll bar base behind the panel bars: a range, a position and a page decide a
 * thumb rect inside the track between two optional arrow children. SetRange turns the position
 * into the thumb; dragging and paging go the other way through SetThumbStart, which recomputes the
 * position and notifies the owner. SetRange, SetScrollMaxRange, SetScrollSize and ScrollRow only
 * re-lay the thumb without repainting; the Ex forms, SetScrollCurrentPos, SetScrollInfo and the
 * input handlers repaint.
 */
#include "vkui/controls/MScroll.h"

#include <algorithm>

#include "vkui/controls/ScrollArrow.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
// A thumb never gets shorter than this where the track allows, so it stays easy to grab.
constexpr int kMinThumb = 16;
}  // namespace

MScroll::MScroll(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
    // Four frames, picked in RenderControl by state_: normal, hover, pressed, disabled.
    SetImageCount(4);
}

MScroll::~MScroll() = default;

void MScroll::InitControl(PaintManager* manager) {
    MControlFont::InitControl(manager);
    // Arrow children may exist before the manager does, so they get it here.
    for (MControl* c : GetControls())
        c->SetManager(manager);
    LoadThumbImage();
    SetRange();
}

void MScroll::LoadThumbImage() {
    if (!manager_)
        return;
    unsigned res = ResourceId();
    // A resource picture is tried first as four frames; failing that, the skin file as one.
    if (res && SetImage(res, L"PNG", 4))
        return;
    SetImage(SkinFile(), 1);
}

// ---- Geometry ------------------------------------------------------------------------------

int MScroll::AxisStart() const {
    return IsVertical() ? rect_.top : rect_.left;
}

int MScroll::AxisLength() const {
    return IsVertical() ? rect_.Height() : rect_.Width();
}

int MScroll::AxisOf(CPoint pt) const {
    return IsVertical() ? pt.y : pt.x;
}

int MScroll::EffectivePage() const {
    if (page_ > 0)
        return page_;
    int length = AxisLength();
    // Without an explicit page, a tenth of the range is used when the bar is shorter than that,
    // else the bar length. Example: length 200 with range 5000 gives 500; with range 1000 it gives
    // 200.
    return static_cast<long long>(length) * 10 < range_ ? range_ / 10 : length;
}

bool MScroll::IsScrollActive() const {
    // The bar scrolls only when the page is smaller than the whole range.
    return range_ > 0 && EffectivePage() < range_;
}

int MScroll::ThumbLength(int track) const {
    // Example: track 190, page 100, range 1000 give 19 pixels by page; below 100 this becomes
    // min(100, 140) = 100, inside 16..190. A 40-pixel track gives -10, raised to 16.
    long long byPage = range_ > 0 ? static_cast<long long>(EffectivePage()) * track / range_ : 0;
    int length = static_cast<int>(std::max<long long>(arrow_ / 2, byPage));
    if (length < 100)
        length = std::min(100, track - 50);
    // A short track cannot hold a 100-pixel thumb (nor one of track - 50): keep the thumb
    // grabbable and inside the track.
    return std::clamp(length, std::min(track, kMinThumb), std::max(track, 0));
}

void MScroll::SetRange() {
    if (!IsScrollActive()) {
        // An inactive bar has an empty thumb, which RenderControl and MoveRange treat as nothing
        // to draw or move.
        thumb_ = CRect();
        return;
    }
    int track = AxisLength() - 2 * arrow_;
    int length = ThumbLength(track);
    int free = track - length;
    int start = AxisStart() + arrow_ +
                (range_ > 0 ? static_cast<int>(static_cast<long long>(pos_) * free / range_) : 0);
    // A negative free length pins the thumb to the track start.
    start = std::clamp(start, AxisStart() + arrow_, AxisStart() + arrow_ + std::max(free, 0));
    if (IsVertical())
        thumb_ = CRect(rect_.left, start, rect_.right, start + length);
    else
        thumb_ = CRect(start, rect_.top, start + length, rect_.bottom);
}

void MScroll::SetRangeEx() {
    SetRange();
    UpdateControl(1, 0);
}

void MScroll::SetThumbStart(int start) {
    int track = AxisLength() - 2 * arrow_;
    // The thumb keeps the length SetRange gave it; only its start moves.
    int length = IsVertical() ? thumb_.Height() : thumb_.Width();
    int free = track - length;
    int lo = AxisStart() + arrow_;
    start = std::clamp(start, lo, lo + std::max(free, 0));
    if (IsVertical())
        thumb_ = CRect(rect_.left, start, rect_.right, start + length);
    else
        thumb_ = CRect(start, rect_.top, start + length, rect_.bottom);
    // A thumb that fills its track has no free length: the position cannot follow it.
    if (free <= 0)
        return;
    // Inverse of SetRange: with free 90 and range 1000, a start 45 pixels in gives position 500.
    int pos = static_cast<int>(static_cast<long long>(start - lo) * range_ / free);
    pos = std::clamp(pos, 0, range_);
    if (pos != pos_) {
        pos_ = pos;
        NotifyOwner();
    }
}

void MScroll::MoveRange(int delta) {
    if (!IsScrollActive() || thumb_.IsRectEmpty())
        return;
    int start = IsVertical() ? thumb_.top : thumb_.left;
    SetThumbStart(start + delta);
    UpdateControl(1, 0);
}

void MScroll::NotifyOwner() {
    // The owning control repaints first, then code 8 with the new position is sent; MRichEdit
    // reads it from its bar as id 1, code 8.
    if (auto* owner = dynamic_cast<MControl*>(parent_))
        owner->UpdateControl(1, 0);
    SendMessageW(8, static_cast<unsigned>(pos_), 0);
}

void MScroll::SetControlRect(CRect rect) {
    MControlFont::SetControlRect(rect);
    LayoutArrows();
    SetRange();
}

void MScroll::SetArrowSize(int size) {
    size = std::max(0, size);
    if (size == arrow_)
        return;
    arrow_ = size;
    // The only children are arrows, so all are dropped and rebuilt for the new size.
    RemoveAllControl();
    if (arrow_ > 0) {
        // Vertical arrows get ids 4 and 5, horizontal ones 6 and 7; LayoutArrows puts 4 and 6 at
        // the start of the axis and the others at the end.
        unsigned first = IsVertical() ? 4 : 6;
        for (unsigned id = first; id < first + 2; ++id) {
            auto* arrow = new ScrollArrow(this, id, CRect());
            if (manager_)
                arrow->SetManager(manager_);
            AddControl(arrow);
        }
    }
    LayoutArrows();
    SetRangeEx();
}

void MScroll::LayoutArrows() {
    for (MControl* c : GetControls()) {
        bool backward = c->GetControlID() == 4 || c->GetControlID() == 6;
        CRect r = rect_;
        if (IsVertical()) {
            if (backward)
                r.bottom = r.top + arrow_;
            else
                r.top = r.bottom - arrow_;
        } else {
            if (backward)
                r.right = r.left + arrow_;
            else
                r.left = r.right - arrow_;
        }
        c->SetControlRect(r);
    }
}

// ---- Values --------------------------------------------------------------------------------

void MScroll::SetScrollMaxRange(int range) {
    range_ = std::max(0, range);
    // With resetOnRange_ set, any new range sends the position back to 0.
    pos_ = resetOnRange_ ? 0 : std::clamp(pos_, 0, range_);
    SetRange();
}

void MScroll::SetScrollCurrentPos(int pos) {
    pos_ = std::clamp(pos, 0, range_);
    SetRangeEx();
}

void MScroll::SetScrollCurrentPosEx(int pos) {
    int old = pos_;
    SetScrollCurrentPos(pos);
    // Unlike SetScrollCurrentPos, this form tells the owner when the position moved.
    if (pos_ != old)
        NotifyOwner();
}

void MScroll::SetScrollSize(int page, int step) {
    page_ = std::max(0, page);
    if (step > 0)
        step_ = step;
    SetRange();
}

void MScroll::SetScrollInfo(int range, int pos, int page, int step) {
    range_ = std::max(0, range);
    page_ = std::max(0, page);
    if (step > 0)
        step_ = step;
    pos_ = std::clamp(pos, 0, range_);
    SetRangeEx();
}

bool MScroll::ScrollRow(int n) {
    // Moves by n steps in 64 bits, clamped to 0..range_; false when nothing moved. It neither
    // repaints nor notifies, leaving that to the caller.
    long long target = static_cast<long long>(pos_) + static_cast<long long>(n) * step_;
    int pos = static_cast<int>(std::clamp<long long>(target, 0, range_));
    if (pos == pos_)
        return false;
    pos_ = pos;
    SetRange();
    return true;
}

// ---- Input ---------------------------------------------------------------------------------

void MScroll::SetState(int state) {
    if (state == state_)
        return;
    state_ = state;
    UpdateControl(1, 0);
}

void MScroll::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    for (MControl* c : GetControls())
        c->SetControlEnabled(enabled);
    dragging_ = 0;
    // Disabling cancels any drag and shows the disabled frame.
    state_ = enabled ? 0 : 3;
}

int MScroll::OnControlMouseMove(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    if (dragging_) {
        // grabOffset_ keeps the grabbed point of the thumb under the pointer.
        SetThumbStart(AxisOf(pt) - grabOffset_);
        UpdateControl(1, 0);
        return 1;
    }
    SetState(thumb_.PtInRect(pt) ? 1 : 0);
    return rect_.PtInRect(pt) ? 1 : 0;
}

int MScroll::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !IsScrollActive() || !rect_.PtInRect(pt))
        return 0;
    if (thumb_.PtInRect(pt)) {
        dragging_ = 1;
        grabOffset_ = AxisOf(pt) - (IsVertical() ? thumb_.top : thumb_.left);
        SetState(2);
        return 1;
    }
    // A press on the track moves the thumb one page towards the press.
    int track = AxisLength() - 2 * arrow_;
    // IsScrollActive above ensures range_ > 0. Example: track 190, page 100, range 1000 move the
    // thumb 19 pixels, never less than 1.
    int pagePixels =
        std::max(1, static_cast<int>(static_cast<long long>(track) * EffectivePage() / range_));
    int thumbStart = IsVertical() ? thumb_.top : thumb_.left;
    MoveRange(AxisOf(pt) < thumbStart ? -pagePixels : pagePixels);
    return 1;
}

int MScroll::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool wasDragging = dragging_;
    dragging_ = 0;
    SetState(thumb_.PtInRect(pt) ? 1 : 0);
    // Only the end of a drag claims the release.
    return wasDragging ? 1 : 0;
}

// A fast second click on the track pages again rather than being lost.
int MScroll::OnControlLButtonDblClk(unsigned flags, CPoint pt) {
    return OnControlLButtonDown(flags, pt);
}

// ---- Drawing -------------------------------------------------------------------------------

void MScroll::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MScroll::RenderControl(HDC& hdc, CRect) {
    if (thumb_.IsRectEmpty())
        return;
    // Four-frame pictures pick the frame by state, forced to 3 when disabled; other pictures use
    // frame 0.
    int frame = frames_ >= 4 ? std::clamp(enabled_ ? state_ : 3, 0, 3) : 0;
    if (image_ && imageWidth_ > 0 && imageHeight_ > 0) {
        // Keep the rounded ends of the picture; stretch its middle along the axis.
        if (IsVertical()) {
            int cap = std::min(imageWidth_, imageHeight_ / 3);
            MRender::DrawImageFrameMID(hdc, image_.get(), thumb_, frame * imageWidth_, 0,
                                       imageWidth_, imageHeight_, 0, cap, 0, cap);
        } else {
            int cap = std::min(imageHeight_, imageWidth_ / 3);
            MRender::DrawImageFrameMID(hdc, image_.get(), thumb_, frame * imageWidth_, 0,
                                       imageWidth_, imageHeight_, cap, 0, cap, 0);
        }
        return;
    }
    // Without a picture the thumb is a rounded rect in one of four fixed colours by state, the
    // last for disabled.
    static const ARGB kColours[4] = {0xB4969696, 0xDC787878, 0xF0505050, 0x64B4B4B4};
    int thickness = IsVertical() ? thumb_.Width() : thumb_.Height();
    MRender::DrawRoundRectange(hdc, thumb_.left, thumb_.top, thumb_.Width(), thumb_.Height(),
                               thickness / 2, kColours[enabled_ ? state_ & 3 : 3], 1, true);
}

}  // namespace VKUI
