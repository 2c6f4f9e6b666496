// The keyboard view's items, state changes, input and animation. Drawing lives in
// VekoraKeyboardCtrlDraw.cpp.
#include "vkui/controls/VekoraKeyboardCtrl.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "vkui/controls/CKeyboardTips.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"
#include "vkui/core/PaintManager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {

// A drag starts once the pointer has moved more than this from the press, horizontally or
// vertically.
constexpr int kDragThreshold = 20;
// How far a key's overlays reach beyond its rectangle: the music-mode outline is widened by
// 2 pixels and a 2-pixel pen straddles the outline.
constexpr int kOverlayReach = 3;
// The slide animation's per-tick step grows by one pixel each tick and stops growing at this
// value.
constexpr int kMaxSlideSpeed = 16;

// Factory hook: the registrar below maps the class name to this function, which passes the
// argument block's p1 as the visible flag.
MControl* CreateVekoraKeyboardCtrl(const ControlArgs& a) {
    return new VekoraKeyboardCtrl(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"VekoraKeyboardCtrl", &CreateVekoraKeyboardCtrl);

}  // namespace

VekoraKeyboardCtrl::VekoraKeyboardCtrl(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible) {
    // A tab stop lets the control take the focus, which OnControlKeyDown requires before it
    // handles any arrow, Enter, Space, Esc or Ctrl+A key.
    tabStop_ = 1;
}

VekoraKeyboardCtrl::~VekoraKeyboardCtrl() {
    // The animation timer must not tick a control that is going away.
    DetachFromAnimation();
    tips_.reset();
    std::lock_guard lock(lock_);
    // The control owns the KEY_INFO items, so pointers handed out by GetKeyItems dangle after
    // this.
    for (KEY_INFO* item : items_)
        delete item;
    items_.clear();
}

void VekoraKeyboardCtrl::InitControl(PaintManager* manager) {
    MPanel::InitControl(manager);
    if (!manager)
        return;
    // Pictures named before the control was attached are loaded now.
    if (!keyboardImagePath_.empty() && !keyboardImage_)
        SetKeyboardImage(keyboardImagePath_);
    if (!keyImagePath_.empty() && !keyImage_)
        SetKeyBkgImage(keyImagePath_);
    // Setting runTimer_ and calling AddMTimer is what brings OnControlTimer ticks to this control;
    // the destructor's DetachFromAnimation is the matching step.
    runTimer_ = 1;
    AddMTimer();
}

long VekoraKeyboardCtrl::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    // Messages from children go straight up to the parent; with no parent they are dropped and 0
    // is returned.
    return parent_ ? parent_->OnBaseMessage(id, code, wParam, lParam) : 0;
}

void VekoraKeyboardCtrl::SetControlRect(CRect rect) {
    MPanel::SetControlRect(rect);
    // The base and cache bitmaps have the control's size, so a new rect forces the next paint to
    // re-render everything.
    cacheValid_ = 0;
}

void VekoraKeyboardCtrl::SetControlVisible(int visible) {
    MPanel::SetControlVisible(visible);
    if (!visible) {
        std::lock_guard lock(lock_);
        // A hidden control keeps no hovered key and no tooltip on the screen.
        hover_ = -1;
        HideTip();
    }
}

int VekoraKeyboardCtrl::SetControlFocus(int focus) {
    // Compared before focused_ is overwritten, so only a real gain or loss of focus repaints;
    // focus values 1 and 5 count as the same.
    bool changed = (focus != 0) != (focused_ != 0);
    focused_ = focus ? 1 : 0;
    if (changed)
        FullRepaint();  // the focus mark
    return MPanel::SetControlFocus(focus);
}

void VekoraKeyboardCtrl::Inspect(InspectState& out) const {
    // checked is the number of selected keys and selected the current item index, -1 when there is
    // none.
    out.text = title_;
    out.checked = GetCheckItemCount();
    out.selected = GetCurrentItem();
}

// ---- Items ---------------------------------------------------------------------------------

int VekoraKeyboardCtrl::AddKeyItem(const wchar_t* name, const wchar_t* text, unsigned long keyCode,
                                   CRect rect) {
    int index;
    {
        std::lock_guard lock(lock_);
        auto* item = new KEY_INFO;
        index = static_cast<int>(items_.size());
        item->index = index;
        item->keyCode = keyCode;
        item->name = name ? name : L"";
        item->desc = text ? text : L"";
        // The offset is added when the key is inserted, so SetKeyPosition only moves keys added
        // later: with the default (50, 40), a rect (0, 0, 30, 30) is stored as (50, 40, 80, 70).
        rect.OffsetRect(keyOffset_.x, keyOffset_.y);
        item->rect = rect;
        items_.push_back(item);
        // painted_ stays parallel to items_; the new entry's default look does not matter because
        // FullRepaint below re-renders the whole cache.
        painted_.push_back(KeyLook{});
    }
    FullRepaint();
    return index;
}

void VekoraKeyboardCtrl::SetKeyPosition(int x, int y) {
    std::lock_guard lock(lock_);
    keyOffset_ = {x, y};
}

CPoint VekoraKeyboardCtrl::GetKeyPosition() const {
    std::lock_guard lock(lock_);
    return keyOffset_;
}

void VekoraKeyboardCtrl::ClearItem() {
    {
        std::lock_guard lock(lock_);
        for (KEY_INFO* item : items_)
            delete item;
        items_.clear();
        painted_.clear();
        // Both indices are reset because they would point past the now empty vector.
        hover_ = current_ = -1;
        HideTip();
    }
    FullRepaint();
}

std::vector<KEY_INFO*> VekoraKeyboardCtrl::GetKeyItems() {
    std::lock_guard lock(lock_);
    // Copies the pointer vector only; the caller writes through the same KEY_INFO objects the
    // control paints.
    return items_;
}

int VekoraKeyboardCtrl::GetItemCount() const {
    std::lock_guard lock(lock_);
    return static_cast<int>(items_.size());
}

// Linear search without the lock (callers hold it); with duplicate key codes only the first item
// is ever found.
int VekoraKeyboardCtrl::FindItem(unsigned long keyCode) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->keyCode == keyCode)
            return static_cast<int>(i);
    return -1;
}

// ---- Colours, checks, tips -------------------------------------------------------------------

void VekoraKeyboardCtrl::SetKeyColor(unsigned long keyCode, unsigned long colour) {
    {
        std::lock_guard lock(lock_);
        int i = FindItem(keyCode);
        // An unknown key or unchanged colour returns before any repaint; a changed colour in key
        // mode also repaints nothing, because LookOf ignores colour there.
        if (i < 0 || items_[i]->color == colour)
            return;
        items_[i]->color = colour;
    }
    RedrawChangedKeys();
}

void VekoraKeyboardCtrl::SetAllSelectColor(unsigned long colour) {
    {
        std::lock_guard lock(lock_);
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i]->checked || static_cast<int>(i) == current_)
                items_[i]->color = colour;
    }
    RedrawChangedKeys();
}

void VekoraKeyboardCtrl::ResetAllItemColor() {
    {
        std::lock_guard lock(lock_);
        for (KEY_INFO* item : items_)
            item->color = 0;
    }
    RedrawChangedKeys();
}

void VekoraKeyboardCtrl::ResetAllItemCheck(int value) {
    {
        std::lock_guard lock(lock_);
        for (KEY_INFO* item : items_)
            item->checked = value;
        // Whatever value is written to the checks, the current key is cleared.
        current_ = -1;
    }
    RedrawChangedKeys();
}

void VekoraKeyboardCtrl::SetKeyCheck(unsigned long keyCode, int value) {
    {
        std::lock_guard lock(lock_);
        int i = FindItem(keyCode);
        if (i < 0)
            return;
        items_[i]->checked = value;
    }
    RedrawChangedKeys();
}

int VekoraKeyboardCtrl::GetCheckItemCount() const {
    std::lock_guard lock(lock_);
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const KEY_INFO* k) { return k->checked; }));
}

void VekoraKeyboardCtrl::SetTipKey(unsigned long keyCode, CString tip1, CString tip2) {
    {
        std::lock_guard lock(lock_);
        int i = FindItem(keyCode);
        if (i < 0)
            return;
        // tip2 drives both the tipped look and whether hovering shows a tooltip (UpdateTip); tip1
        // alone does neither.
        items_[i]->tip1 = std::move(tip1);
        items_[i]->tip2 = std::move(tip2);
    }
    RedrawChangedKeys();
}

void VekoraKeyboardCtrl::ResetTipKey() {
    {
        std::lock_guard lock(lock_);
        for (KEY_INFO* item : items_) {
            item->tip1.clear();
            item->tip2.clear();
            // The title falls back to the key's name.
            item->desc = item->name;
        }
    }
    RedrawChangedKeys();
}

void VekoraKeyboardCtrl::SetKeyDesc(unsigned long keyCode, CString text) {
    std::lock_guard lock(lock_);
    int i = FindItem(keyCode);
    if (i >= 0)
        items_[i]->desc = text.empty() ? items_[i]->name : std::move(text);
}

VekoraKeyboardCtrl::KeyLook VekoraKeyboardCtrl::LookOf(int i) const {
    // Only what the current mode shows counts: a colour change in key mode, or a hover in
    // music mode, repaints nothing.
    const KEY_INFO& k = *items_[i];
    // While the new layout is on or the slide runs, every key has the default look, so only
    // entering or leaving these states changes it; FullRepaint covers both.
    if (noneMode_ || animating_)
        return {};
    switch (mode_) {
        case kKeyMode:
            // Key mode ignores colour: a key with colour 0x0000FF, checked and hovered has the
            // same look as with colour 0.
            return {0, k.checked != 0, i == hover_, i == current_, !k.tip2.empty()};
        case kLightMode:
            return {k.color, k.checked != 0, i == hover_, i == current_, !k.tip2.empty()};
        case kMusicMode:
            // Music mode shows only colour, so hover, current, checks and tips never cause a
            // repaint there.
            return {k.color, false, false, false, false};
        default:
            return {};
    }
}

CRect VekoraKeyboardCtrl::ItemClientRect(const KEY_INFO& item) const {
    CRect r = item.rect;
    // Key rects are stored in control coordinates; adding the control's top-left gives client
    // coordinates.
    r.OffsetRect(rect_.left, rect_.top);
    return r;
}

CRect VekoraKeyboardCtrl::ItemPaintArea(int index) const {
    CRect r = ItemClientRect(*items_[index]);
    // With the control at (100, 50) and a key at (50, 40, 80, 70), the area is (147, 87, 183, 123)
    // before clipping to the control.
    r.InflateRect(kOverlayReach, kOverlayReach);
    return CRect::Intersect(r, rect_);
}

std::vector<CRect> VekoraKeyboardCtrl::ChangedAreas() const {
    std::vector<CRect> areas = pendingAreas_;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (i >= painted_.size() || !(painted_[i] == LookOf(static_cast<int>(i))))
            areas.push_back(ItemPaintArea(static_cast<int>(i)));
    return areas;
}

int VekoraKeyboardCtrl::RedrawChangedKeys() {
    std::vector<CRect> areas;
    int keys = 0;
    {
        // The comparison runs under the lock, but RequestRepaint is called after it is released,
        // so the lock is never held while the paint manager is asked for a repaint.
        std::lock_guard lock(lock_);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i < painted_.size() && painted_[i] == LookOf(static_cast<int>(i)))
                continue;
            ++keys;
            areas.push_back(ItemPaintArea(static_cast<int>(i)));
        }
        // Pending frame areas are repainted too but are not counted in the returned number of
        // keys.
        areas.insert(areas.end(), pendingAreas_.begin(), pendingAreas_.end());
    }
    RequestRepaint(areas);
    return keys;
}

void VekoraKeyboardCtrl::RequestRepaint(const std::vector<CRect>& areas) {
    // A hidden or parentless control requests nothing; empty rects, such as fully clipped keys,
    // are skipped.
    if (!visible_ || !parent_)
        return;
    for (const CRect& r : areas)
        if (!r.IsRectEmpty())
            parent_->OnControlUpdate(r, 0, this);
}

void VekoraKeyboardCtrl::FullRepaint() {
    // Invalidating the cache first makes the paint re-render every key rather than compare looks.
    cacheValid_ = 0;
    UpdateControl(1, 0);
}

// ---- Pictures and modes ----------------------------------------------------------------------

void VekoraKeyboardCtrl::SetKeyboardImage(CString file) {
    {
        std::lock_guard lock(lock_);
        keyboardImagePath_ = file;
        // The old picture is dropped before loading, so a failed load or empty name leaves the
        // control without one.
        keyboardImage_.reset();
        keyboardImageSize_ = {};
        if (manager_ && !file.empty()) {
            if (ImgResInfo* info = manager_->AddImgResInfo(file.c_str(), 1)) {
                keyboardImage_ = info->image;
                keyboardImageSize_ = {info->frameWidth, info->frameHeight};
            }
        }
        // Loading a keyboard picture also drops the whole selection and the current key.
        for (KEY_INFO* item : items_)
            item->checked = 0;
        current_ = -1;
    }
    FullRepaint();
}

void VekoraKeyboardCtrl::SetKeyBkgImage(CString file) {
    {
        std::lock_guard lock(lock_);
        keyImagePath_ = file;
        keyImage_.reset();
        keyImageSize_ = {};
        if (manager_ && !file.empty()) {
            if (ImgResInfo* info = manager_->AddImgResInfo(file.c_str(), 1)) {
                keyImage_ = info->image;
                keyImageSize_ = {info->frameWidth, info->frameHeight};
            }
        }
    }
    FullRepaint();
}

void VekoraKeyboardCtrl::SetKeyboardBkgColor(unsigned long colour, CRect rect) {
    {
        std::lock_guard lock(lock_);
        bkgColor_ = colour;
        bkgRect_ = rect;
    }
    FullRepaint();
}

void VekoraKeyboardCtrl::SetKeyboardType(unsigned int mode) {
    {
        std::lock_guard lock(lock_);
        // Setting the same mode again skips the full repaint.
        if (mode == mode_)
            return;
        mode_ = mode;
    }
    FullRepaint();
}

unsigned VekoraKeyboardCtrl::GetKeyboardType() const {
    std::lock_guard lock(lock_);
    return mode_;
}

CSize VekoraKeyboardCtrl::GetKeyboardImageSize() const {
    std::lock_guard lock(lock_);
    return keyboardImageSize_;
}

void VekoraKeyboardCtrl::SeAnimateType(unsigned int type) {
    // Type 0 starts nothing and leaves a running slide alone.
    if (type == 0)
        return;
    {
        std::lock_guard lock(lock_);
        animateType_ = type;
        // Type 1 starts at offset 0 and counts up; any other type starts at the control's height
        // and counts down.
        animateOffset_ = type == 1 ? 0 : rect_.Height();
        animateSpeed_ = 1;
        animating_ = true;
        // The hover and tooltip are cleared for the slide; mouse moves during it update hover_
        // without repainting.
        hover_ = -1;
        HideTip();
    }
    FullRepaint();
}

bool VekoraKeyboardCtrl::IsAnimating() const {
    std::lock_guard lock(lock_);
    return animating_;
}

int VekoraKeyboardCtrl::GetAnimateOffset() const {
    std::lock_guard lock(lock_);
    return animateOffset_;
}

int VekoraKeyboardCtrl::OnControlTimer() {
    {
        std::lock_guard lock(lock_);
        // Returning 0 tells the caller this tick did nothing; 1 means it moved the picture.
        if (!animating_)
            return 0;
        int height = rect_.Height();
        bool done;
        // With a height of 200 and type 1, the offsets run 1, 3, 6, 10, ... until the speed
        // reaches 16 and then rise by 16 per tick, ending on the first tick past 200.
        if (animateType_ == 1) {
            animateOffset_ += animateSpeed_;
            done = animateOffset_ > height;
        } else {
            animateOffset_ -= animateSpeed_;
            done = animateOffset_ < 0;
        }
        if (done) {
            // Whichever direction, the finished slide leaves the offset at the control's height.
            animateOffset_ = height;
            animating_ = false;
        } else {
            animateSpeed_ = std::min(animateSpeed_ + 1, kMaxSlideSpeed);
        }
    }
    // The repaint is requested after the lock is released, which keeps a timer-thread tick from
    // holding the item lock while waiting on the paint manager.
    FullRepaint();
    return 1;
}

// ---- Selection state ------------------------------------------------------------------------

void VekoraKeyboardCtrl::SetDownPoint(CPoint) {
    {
        std::lock_guard lock(lock_);
        // The point argument is ignored: this only ends a drag and forgets the press.
        EndDrag();
        dragButton_ = DragButton::None;
        downPoint_ = lastPoint_ = CPoint();
    }
    RedrawChangedKeys();
}

unsigned long VekoraKeyboardCtrl::GetCurrentKeyValue() const {
    std::lock_guard lock(lock_);
    return currentKey_;
}

int VekoraKeyboardCtrl::GetCurrentItem() const {
    std::lock_guard lock(lock_);
    return current_;
}

int VekoraKeyboardCtrl::GetHoverItem() const {
    std::lock_guard lock(lock_);
    return hover_;
}

bool VekoraKeyboardCtrl::IsDragging() const {
    std::lock_guard lock(lock_);
    return dragging_;
}

CRect VekoraKeyboardCtrl::GetFrameRect() const {
    std::lock_guard lock(lock_);
    if (!dragging_)
        return {};
    // The frame spans the press point and the latest point in any direction.
    CRect r(std::min(downPoint_.x, lastPoint_.x), std::min(downPoint_.y, lastPoint_.y),
            std::max(downPoint_.x, lastPoint_.x), std::max(downPoint_.y, lastPoint_.y));
    // A frame under 6 pixels in either direction counts as none: a press at (10, 10) and a point
    // at (14, 40) give width 4, so empty.
    if (r.Width() < 6 || r.Height() < 6)
        return {};
    return r;
}

void VekoraKeyboardCtrl::EnableFrameSelect(int on) {
    std::lock_guard lock(lock_);
    frameSelect_ = on ? 1 : 0;
}

void VekoraKeyboardCtrl::EnableKBTips(bool on) {
    std::lock_guard lock(lock_);
    tipsEnabled_ = on;
    if (!on)
        HideTip();
}

void VekoraKeyboardCtrl::EnbableNewLayout(int on) {
    {
        std::lock_guard lock(lock_);
        // Only the truth of the flag counts: switching from 1 to 7 changes nothing and skips the
        // repaint.
        if ((on != 0) == (noneMode_ != 0))
            return;
        noneMode_ = on ? 1 : 0;
    }
    FullRepaint();
}

VekoraKeyboardCtrl::RenderStats VekoraKeyboardCtrl::GetRenderStats() const {
    std::lock_guard lock(lock_);
    return stats_;
}

// ---- Tooltip ---------------------------------------------------------------------------------

void VekoraKeyboardCtrl::SetTips(KEY_INFO* item, CRect rect, bool show) {
    std::lock_guard lock(lock_);
    // With tips disabled, even hide requests are ignored here; EnableKBTips(false) hides the
    // tooltip itself.
    if (!tipsEnabled_)
        return;
    if (!show || !item) {
        HideTip();
        return;
    }
    // Without a live paint window there is nowhere to anchor the tooltip, so the call does
    // nothing.
    if (!manager_ || !Platform::Get().IsWindow(manager_->GetPaintWnd()))
        return;
    if (!tips_)
        tips_ = std::make_unique<CKeyboardTips>();
    if (!tips_->CreateTips(manager_->GetPaintWnd()))
        return;
    // The anchor is the middle of the key's top edge, on the screen.
    CPoint anchor =
        ContentToClient({rect_.left + (rect.left + rect.right) / 2, rect_.top + rect.top});
    anchor = Platform::Get().ClientToScreen(manager_->GetPaintWnd(), anchor);
    tips_->SetAirBladderMsg(item->desc, item->tip1, item->tip2, anchor);
    tips_->ShowTip();
}

void VekoraKeyboardCtrl::UpdateTip(int index) {
    // Only keys with an assignment label (tip2) get a tooltip; any other index hides it.
    if (index >= 0 && !items_[index]->tip2.empty())
        SetTips(items_[index], items_[index]->rect, true);
    else
        HideTip();
}

void VekoraKeyboardCtrl::HideTip() {
    if (tips_)
        tips_->HideTip();
}

// ---- Input -----------------------------------------------------------------------------------

int VekoraKeyboardCtrl::HitTest(CPoint pt) const {
    if (!rect_.PtInRect(pt))
        return -1;
    // Keys are tested in insertion order, so where rectangles overlap the earliest key wins.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (ItemClientRect(*items_[i]).PtInRect(pt))
            return static_cast<int>(i);
    return -1;
}

void VekoraKeyboardCtrl::ApplyFrameSelection() {
    CRect frame = GetFrameRect();
    for (KEY_INFO* item : items_)
        item->checked = !frame.IsRectEmpty() && ItemClientRect(*item).Intersects(frame) ? 1 : 0;
}

void VekoraKeyboardCtrl::EndDrag() {
    if (!dragging_)
        return;
    CRect frame = GetFrameRect();
    // The extra pixel around the frame is painted over too, once the next RedrawChangedKeys runs.
    frame.InflateRect(1, 1);
    pendingAreas_.push_back(CRect::Intersect(frame, rect_));
    dragging_ = false;
}

void VekoraKeyboardCtrl::Notify(unsigned code, int index, unsigned long keyCode) {
    // The index travels as unsigned, so -1 arrives as the all-ones value.
    SendMessageW(code, static_cast<unsigned>(index), static_cast<long>(keyCode));
}

int VekoraKeyboardCtrl::OnControlMouseMove(unsigned flags, CPoint pt) {
    if (!visible_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    bool repaint = false, framed = false;
    {
        std::lock_guard lock(lock_);
        // Either button counts as held, whichever one started the drag.
        bool held = (flags & (MK_LBUTTON | MK_RBUTTON)) != 0;
        if (frameSelect_ && held && dragButton_ != DragButton::None) {
            // The drag starts past the threshold; from then on the frame follows the pointer
            // (kept inside the control), so the keys under the pointer are always the ones
            // selected when the button is released.
            CPoint p(std::clamp(pt.x, rect_.left, rect_.right - 1),
                     std::clamp(pt.y, rect_.top, rect_.bottom - 1));
            // Measured from the press point: a press at (100, 100) and a move to (115, 125) starts
            // the drag, since the vertical distance 25 exceeds 20.
            bool start = !dragging_ && inside &&
                         (std::abs(pt.x - lastPoint_.x) > kDragThreshold ||
                          std::abs(pt.y - lastPoint_.y) > kDragThreshold);
            // Before the threshold is passed, or when the clamped point has not moved, there is
            // nothing to redraw.
            if (!(start || dragging_) || p == lastPoint_)
                return 1;
            // The old and new frames are joined so the area the frame leaves is repainted along
            // with where it now lies.
            CRect before = GetFrameRect();
            lastPoint_ = p;
            dragging_ = true;
            ApplyFrameSelection();
            CRect area = CRect::Union(before, GetFrameRect());
            area.InflateRect(1, 1);
            pendingAreas_.push_back(CRect::Intersect(area, rect_));
            repaint = true;
        } else {
            if (!held && dragging_ && dragButton_ == DragButton::Right) {
                // The right button went up where this control could not see it (outside the
                // window): the frame is finished all the same.
                EndDrag();
                dragButton_ = DragButton::None;
                framed = repaint = true;
            }
            // While the pointer stays on the hovered key only the tooltip is refreshed, without
            // another hit test.
            if (hover_ >= 0 && inside && ItemClientRect(*items_[hover_]).PtInRect(pt)) {
                UpdateTip(hover_);
            } else {
                int before = hover_;
                hover_ = inside ? HitTest(pt) : -1;
                UpdateTip(hover_);
                // A hover change during the slide repaints nothing, because every key looks the
                // same then.
                repaint = repaint || (before != hover_ && !animating_);
            }
        }
    }
    if (repaint)
        RedrawChangedKeys();
    if (framed)
        Notify(kNotifyFrameDone, 0, 0);
    return inside ? 1 : 0;
}

int VekoraKeyboardCtrl::OnControlLButtonDown(unsigned flags, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    int index = -1;
    unsigned long key = 0;
    {
        std::lock_guard lock(lock_);
        EndDrag();
        // In frame-select mode a press without Ctrl clears the selection; with Ctrl the keys stay
        // checked until a frame replaces them.
        if (frameSelect_ && !(flags & MK_CONTROL))
            for (KEY_INFO* item : items_)
                item->checked = 0;
        if (inside) {
            downPoint_ = lastPoint_ = pt;
            dragButton_ = DragButton::Left;
            hover_ = HitTest(pt);
            // A press on an empty spot makes -1 the current item and 0 the current key.
            current_ = hover_;
            currentKey_ = current_ >= 0 ? items_[current_]->keyCode : 0;
            index = current_;
            key = currentKey_;
        } else {
            dragButton_ = DragButton::None;
            downPoint_ = lastPoint_ = CPoint();
        }
    }
    RedrawChangedKeys();
    if (!inside)
        return 0;
    Notify(kNotifyLeftDown, index, key);
    return 1;
}

int VekoraKeyboardCtrl::OnControlLButtonUp(unsigned, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    int index = -1;
    unsigned long key = 0;
    {
        std::lock_guard lock(lock_);
        EndDrag();
        // Only a left drag is released here, so a right-button drag survives a left release.
        if (dragButton_ == DragButton::Left)
            dragButton_ = DragButton::None;
        if (inside) {
            hover_ = HitTest(pt);
            current_ = hover_;
            currentKey_ = current_ >= 0 ? items_[current_]->keyCode : 0;
            index = current_;
            key = currentKey_;
        }
    }
    RedrawChangedKeys();
    if (!inside)
        return 0;
    Notify(kNotifyLeftUp, index, key);
    return 1;
}

int VekoraKeyboardCtrl::OnControlRButtonDown(unsigned, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    std::lock_guard lock(lock_);
    // Without frame selection the right press only reports whether it landed inside.
    if (!frameSelect_)
        return inside ? 1 : 0;
    if (inside) {
        downPoint_ = lastPoint_ = pt;
        dragButton_ = DragButton::Right;
    } else {
        dragButton_ = DragButton::None;
        downPoint_ = lastPoint_ = CPoint();
    }
    return inside ? 1 : 0;
}

int VekoraKeyboardCtrl::OnControlRButtonUp(unsigned, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    bool framed = false;
    int index = -1;
    unsigned long key = 0;
    {
        std::lock_guard lock(lock_);
        // A finished frame is reported as kNotifyFrameDone instead of a right click, and the
        // current key is left unchanged.
        if (dragging_) {
            EndDrag();
            framed = true;
        } else if (inside) {
            hover_ = HitTest(pt);
            current_ = hover_;
            currentKey_ = current_ >= 0 ? items_[current_]->keyCode : 0;
            index = current_;
            key = currentKey_;
        }
        if (dragButton_ == DragButton::Right)
            dragButton_ = DragButton::None;
    }
    RedrawChangedKeys();
    if (framed) {
        Notify(kNotifyFrameDone, 0, 0);
        return 1;
    }
    if (!inside)
        return 0;
    Notify(kNotifyRightUp, index, key);
    return 1;
}

// The nearest key from item `from` in the arrow's direction: the smallest distance along the
// direction, with sideways distance weighted double so a key in the same row or column wins.
int VekoraKeyboardCtrl::Nearest(int from, unsigned vk) const {
    if (items_.empty())
        return -1;
    // With no current key, any arrow selects the first item.
    if (from < 0)
        return 0;
    CPoint c = items_[from]->rect.CenterPoint();
    int best = -1;
    long bestScore = LONG_MAX;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        CPoint o = items_[i]->rect.CenterPoint();
        int dx = o.x - c.x, dy = o.y - c.y;
        int along = vk == VK_LEFT ? -dx : vk == VK_RIGHT ? dx : vk == VK_UP ? -dy : dy;
        int side = vk == VK_LEFT || vk == VK_RIGHT ? std::abs(dy) : std::abs(dx);
        if (along <= 0)
            continue;
        // From centre (100, 50) moving right, a key at (140, 50) scores 40 + 0 = 40 and one at
        // (120, 80) scores 20 + 60 = 80, so the first wins.
        long score = along + 2L * side;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    // When no key lies in that direction, the current key stays.
    return best < 0 ? from : best;
}

int VekoraKeyboardCtrl::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    // Unfocused or disabled, every key goes to the base class.
    if (!IsFocusControl() || !enabled_)
        return MPanel::OnControlKeyDown(vk, repeat, modifiers);
    // Bit 1 of the modifiers is read as Ctrl.
    bool ctrl = (modifiers & 1) != 0;
    int index = -1;
    unsigned long key = 0;
    bool activate = false, context = false;
    {
        std::lock_guard lock(lock_);
        switch (vk) {
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                current_ = Nearest(current_, vk);
                currentKey_ = current_ >= 0 ? items_[current_]->keyCode : 0;
                break;
            case VK_RETURN:
            case VK_SPACE:
                activate = current_ >= 0;
                break;
            case VK_APPS:
                context = true;
                break;
            case VK_ESCAPE:
                for (KEY_INFO* item : items_)
                    item->checked = 0;
                current_ = -1;
                currentKey_ = 0;
                break;
            case 'A':
                // Ctrl+A selects all only in frame-select mode; otherwise the key is reported as
                // unhandled, with no repaint.
                if (!ctrl || !frameSelect_)
                    return 0;
                for (KEY_INFO* item : items_)
                    item->checked = 1;
                break;
            default:
                return MPanel::OnControlKeyDown(vk, repeat, modifiers);
        }
        index = current_;
        key = currentKey_;
    }
    RedrawChangedKeys();
    // The keyboard's own "click": the same notifications a press and release on the key send.
    if (activate) {
        Notify(kNotifyLeftDown, index, key);
        Notify(kNotifyLeftUp, index, key);
    } else if (context) {
        Notify(kNotifyRightUp, index, key);
    }
    return 1;
}

}  // namespace VKUI
