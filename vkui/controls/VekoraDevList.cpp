/*
 * Shows a vertical carousel of device images, with the previous, current and next items stacked,
 * plus up and down buttons, the current name and a focus mark. Buttons, the wheel, arrow keys and
 * clicks on the previous or next row start a slide. The control timer then moves the rows with
 * rising speed until one pitch has passed, makes the target current and sends message code 2 with
 * its index. Item and animation state is guarded by lock_, and redraw requests and messages go out
 * after it is released. Images come from the paint manager, so items added before InitControl get
 * their images there.
 */
#include "vkui/controls/VekoraDevList.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>

#include "vkui/controls/CImageButton.h"
#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"
#include "vkui/core/PaintManager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
MControl* CreateVekoraDevList(const ControlArgs& a) {
    return new VekoraDevList(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"VekoraDevList", &CreateVekoraDevList);

constexpr int kButtonWidth = 19;
constexpr int kButtonHeight = 13;
// Vertical offsets are from the control's top edge. kRowHeight is the hit band of the previous and
// next rows, kCurrentHeight that of the current row.
constexpr int kUpButtonTop = 120;
constexpr int kDownButtonTop = 260;
constexpr int kCurrentTop = 170;
constexpr int kPreviousTop = 30;
constexpr int kRowHeight = 80;
constexpr int kCurrentHeight = 60;
// Cap on the pixels moved per timer tick.
constexpr int kMaxSpeed = 8;
constexpr ARGB kNameColour = 0xFF646464;
}  // namespace

VekoraDevList::VekoraDevList(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible) {
    tabStop_ = 1;
    runTimer_ = 1;
    scrollEnabled_ = 0;
    RecalcLayout();
}

VekoraDevList::~VekoraDevList() {
    DetachFromAnimation();
}

void VekoraDevList::InitControl(PaintManager* manager) {
    // Buttons are created once and only with a manager, since their images come from it; a later
    // call finds the up button and skips this.
    if (manager && !GetControl(kUpButton)) {
        for (unsigned id : {kUpButton, kDownButton}) {
            auto* button = new CImageButton(this, id, CRect());
            AddControl(button);
            button->SetManager(manager);
            button->SetImage(id == kUpButton ? L"img_btn_dev_up.png" : L"img_btn_dev_down.png", 4);
        }
    }
    MPanel::InitControl(manager);
    // Runs after the base initialisation so the buttons take the current rect.
    LayoutButtons();
    {
        std::lock_guard lock(lock_);
        // Items added before a manager existed have no image yet and are loaded now.
        for (DeviceItem& item : items_)
            if (!item.image)
                Load(item);
    }
    if (manager)
        AddMTimer();
}

void VekoraDevList::Load(DeviceItem& item) {
    // Clearing first means a missing manager, an empty path or a failed lookup leaves the item
    // with no image and size 0, and drawing skips such items.
    item.image.reset();
    item.width = item.height = 0;
    if (!manager_ || item.path.empty())
        return;
    // One frame of the resource gives the item's drawn size.
    if (ImgResInfo* info = manager_->AddImgResInfo(item.path.c_str(), 1)) {
        item.image = info->image;
        item.width = info->frameWidth;
        item.height = info->frameHeight;
    }
}

void VekoraDevList::SetControlRect(CRect rect) {
    MPanel::SetControlRect(rect);
    LayoutButtons();
}

void VekoraDevList::LayoutButtons() {
    // Centres the buttons horizontally: a control 79 wide at left 0 puts them at x 30.
    int x = rect_.left + (rect_.Width() - kButtonWidth) / 2;
    if (MControl* up = GetControl(kUpButton))
        up->SetRect(CRect(x, rect_.top + kUpButtonTop, x + kButtonWidth,
                          rect_.top + kUpButtonTop + kButtonHeight));
    if (MControl* down = GetControl(kDownButton))
        down->SetRect(CRect(x, rect_.top + kDownButtonTop, x + kButtonWidth,
                            rect_.top + kDownButtonTop + kButtonHeight));
}

// ---- Items ---------------------------------------------------------------------------------

int VekoraDevList::AddDeviceItem(const wchar_t* name, int tag, const wchar_t* imagePath,
                                 long data) {
    // A null name or path becomes empty; the image loads at once only if a manager exists.
    int index;
    {
        std::lock_guard lock(lock_);
        DeviceItem item;
        item.name = name ? name : L"";
        item.tag = tag;
        item.path = imagePath ? imagePath : L"";
        item.data = data;
        Load(item);
        items_.push_back(std::move(item));
        index = static_cast<int>(items_.size()) - 1;
    }
    UpdateControl(1, 0);
    return index;
}

bool VekoraDevList::SetItemImage(int index, const wchar_t* imagePath) {
    {
        std::lock_guard lock(lock_);
        // Returns false for a bad index or a null path. A failed load also returns false, after
        // the path was replaced and the image cleared.
        if (index < 0 || index >= static_cast<int>(items_.size()) || !imagePath)
            return false;
        items_[index].path = imagePath;
        Load(items_[index]);
        if (!items_[index].image)
            return false;
    }
    UpdateControl(1, 0);
    return true;
}

void VekoraDevList::ClearDeviceList() {
    {
        std::lock_guard lock(lock_);
        items_.clear();
        current_ = target_ = 0;
        hover_ = -1;
        animating_ = false;
        offset_ = 0;
    }
    UpdateControl(1, 0);
}

void VekoraDevList::SetCurrentIndex(int index) {
    {
        std::lock_guard lock(lock_);
        if (index < 0 || index >= static_cast<int>(items_.size()))
            return;
        // Jumps without animating; out-of-range indices are ignored.
        current_ = target_ = index;
        animating_ = false;
        offset_ = 0;
    }
    UpdateControl(1, 0);
}

int VekoraDevList::GetCurrentIndex() const {
    std::lock_guard lock(lock_);
    return current_;
}
int VekoraDevList::GetTargetIndex() const {
    std::lock_guard lock(lock_);
    return target_;
}
int VekoraDevList::GetMoveType() const {
    std::lock_guard lock(lock_);
    return moveDirection_;
}
int VekoraDevList::GetItemCount() const {
    std::lock_guard lock(lock_);
    return static_cast<int>(items_.size());
}
// Out-of-range indices give an empty name here, and tag 0 and data 0 below.
CString VekoraDevList::GetItemName(int index) const {
    std::lock_guard lock(lock_);
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].name : L"";
}
int VekoraDevList::GetItemTag(int index) const {
    std::lock_guard lock(lock_);
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].tag : 0;
}
long VekoraDevList::GetItemData(int index) const {
    std::lock_guard lock(lock_);
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].data : 0;
}
int VekoraDevList::GetHoverItem() const {
    std::lock_guard lock(lock_);
    return hover_;
}
bool VekoraDevList::IsAnimating() const {
    std::lock_guard lock(lock_);
    return animating_;
}
int VekoraDevList::GetAnimateOffset() const {
    std::lock_guard lock(lock_);
    return offset_;
}

// Called with lock_ held. Maps any index onto 0..n-1 in both directions: with 5 items, -1 gives 4
// and 6 gives 1; an empty list gives 0.
int VekoraDevList::Wrap(int index) const {
    int n = static_cast<int>(items_.size());
    return n == 0 ? 0 : ((index % n) + n) % n;
}

// ---- Moving ----------------------------------------------------------------------------------

void VekoraDevList::StartMove(int target, int direction) {
    // Called with lock_ held. Restarts the slide from offset 0 at speed 1 and clears the hover,
    // which stays cleared while the slide runs.
    target_ = target;
    moveDirection_ = direction;
    animating_ = true;
    offset_ = 0;
    speed_ = 1;
    hover_ = -1;
}

void VekoraDevList::Step(int direction) {
    {
        std::lock_guard lock(lock_);
        // Fewer than two items leave nothing to move to.
        if (items_.size() < 2)
            return;
        // Counts from target_, not current_, so two presses during a slide move two items: with
        // current 2 and target 3, another next step aims at 4 and restarts the slide.
        StartMove(Wrap(target_ + (direction == kToNext ? 1 : -1)), direction);
    }
    UpdateControl(1, 0);
}

long VekoraDevList::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    // Code 2 from the up button steps to the next item, and from the down button to the previous;
    // the message still reaches the base class.
    if ((id == kUpButton || id == kDownButton) && code == 2)
        Step(id == kUpButton ? kToNext : kToPrevious);
    return MPanel::OnMessage(id, code, wParam, lParam);
}

int VekoraDevList::OnControlTimer() {
    int finished = -1;
    {
        std::lock_guard lock(lock_);
        // Returns 0 when no slide is running.
        if (!animating_)
            return 0;
        // Toward the previous item the rows move down (offset grows); toward the next they move
        // up.
        offset_ += moveDirection_ == kToPrevious ? speed_ : -speed_;
        // Speeds go 1, 2, … 8 and then stay at 8. With a 140-pixel pitch the offset is 36 after 8
        // ticks and reaches 140 on tick 21, which ends the slide.
        if (offset_ >= kPitch || offset_ <= -kPitch) {
            offset_ = std::clamp(offset_, -(kPitch - 1), kPitch - 1);
            current_ = target_;
            animating_ = false;
            offset_ = 0;
            finished = current_;
        } else {
            speed_ = std::min(speed_ + 1, kMaxSpeed);
        }
    }
    UpdateControl(1, 0);
    // Sent after the lock is released, carrying the new current index.
    if (finished >= 0)
        SendMessageW(2, 0, finished);
    return 1;
}

// ---- Input -----------------------------------------------------------------------------------

int VekoraDevList::RowAt(CPoint pt) const {
    // Returns -1, 0 or 1 for the previous, current or next row's hit band, and 2 anywhere else,
    // including outside the control.
    if (!rect_.PtInRect(pt))
        return 2;
    int y = pt.y - rect_.top;
    if (y >= kPreviousTop && y < kPreviousTop + kRowHeight)
        return -1;
    if (y >= kCurrentTop && y < kCurrentTop + kCurrentHeight)
        return 0;
    // With the current row at 170 and a 140 pitch, the next row's band is y 310..389; the gaps
    // between bands count as no row.
    if (y >= kCurrentTop + kPitch && y < kCurrentTop + kPitch + kRowHeight)
        return 1;
    return 2;
}

int VekoraDevList::OnControlMouseMove(unsigned, CPoint pt) {
    bool changed;
    bool onItem;
    {
        std::lock_guard lock(lock_);
        // No hover while sliding or with no items.
        int row = animating_ || items_.empty() ? 2 : RowAt(pt);
        int hover = row == 2 ? -1 : Wrap(current_ + row);
        // Only the previous and next rows have a direction, so a click on the current row starts
        // nothing.
        hoverDirection_ = row == -1 ? kToPrevious : row == 1 ? kToNext : kNone;
        changed = hover != hover_;
        hover_ = hover;
        onItem = hover >= 0;
    }
    if (rect_.PtInRect(pt))
        Platform::Get().SetCursor(onItem ? CursorShape::Hand : CursorShape::Arrow);
    // Redraws only when the hovered item changed.
    if (changed)
        UpdateControl(1, 0);
    return rect_.PtInRect(pt) ? 1 : 0;
}

int VekoraDevList::OnControlLButtonDown(unsigned, CPoint pt) {
    // Claims presses inside the control; the action happens on release.
    return rect_.PtInRect(pt) ? 1 : 0;
}

int VekoraDevList::OnControlLButtonUp(unsigned flags, CPoint pt) {
    if (!rect_.PtInRect(pt))
        return 0;
    // Recomputes the hover from the release point first, so a release on a row acts even with no
    // mouse move before it.
    OnControlMouseMove(flags, pt);
    bool moved = false;
    {
        std::lock_guard lock(lock_);
        // The hover_ != target_ test skips a move to the item already being reached.
        if (hover_ >= 0 && hover_ != target_ && hoverDirection_ != kNone) {
            StartMove(hover_, hoverDirection_);
            moved = true;
        }
    }
    if (moved)
        UpdateControl(1, 0);
    return 1;
}

int VekoraDevList::OnControlScroll(int, unsigned direction, CPoint pt) {
    if (!rect_.PtInRect(pt))
        return 0;
    // Wheel direction 1 goes to the previous item; any other value goes to the next.
    Step(direction == 1 ? kToPrevious : kToNext);
    return 1;
}

int VekoraDevList::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    // Acts only on the up and down arrows while focused; other keys go to the base. Up, like the
    // up button, moves to the next item.
    if (!IsFocusControl() || (vk != VK_UP && vk != VK_DOWN))
        return MPanel::OnControlKeyDown(vk, repeat, modifiers);
    Step(vk == VK_UP ? kToNext : kToPrevious);
    return 1;
}

int VekoraDevList::SetControlFocus(int focus) {
    // Redraws only when focus really changes.
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);  // the focus mark
    }
    return MPanel::SetControlFocus(focus);
}

void VekoraDevList::Inspect(InspectState& out) const {
    std::lock_guard lock(lock_);
    // Reports the current index and, when it is within the list, its name.
    out.selected = current_;
    if (current_ < static_cast<int>(items_.size()))
        out.text = items_[current_].name;
}

// ---- Drawing ---------------------------------------------------------------------------------

void VekoraDevList::DrawControl(HDC& hdc, CRect clip) {
    // Holds lock_ for the whole draw, so RenderControl reads items and animation state without
    // taking it.
    std::lock_guard lock(lock_);
    DrawThroughCache(hdc, clip);
}

void VekoraDevList::RenderControl(HDC& hdc, CRect rect) {
    int n = static_cast<int>(items_.size());
    if (n == 0)
        return;
    DCSave save(hdc);
    cairo_rectangle(hdc->Cairo(), rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(hdc->Cairo());
    int offset = animating_ ? offset_ : 0;
    // Rows are 140 pixels apart: previous at 30, current at 170, next at 310, shifted by the
    // animation; the two beyond slide in from the edges while moving.
    for (int k = -2; k <= 2; ++k) {
        // At rest only the three visible rows are drawn; the outer two take part only during a
        // slide.
        if (!animating_ && (k < -1 || k > 1))
            continue;
        const DeviceItem& item = items_[Wrap(current_ + k)];
        // Items without a loaded image leave their slot empty.
        if (!item.image || item.width <= 0)
            continue;
        int top = kCurrentTop + k * kPitch + offset;
        // The row nearest the current position is drawn full size, the others reduced.
        bool full = std::abs(top - kCurrentTop) < kPitch / 2;
        // Reduced rows are 10 pixels narrower and 5 shorter, drawn from the whole source frame.
        int w = full ? item.width : item.width - 10;
        int h = full ? item.height : item.height - 5;
        if (w <= 0 || h <= 0)
            continue;
        int left = rect.left + (rect.Width() - w) / 2;
        MRender::DrawImage(hdc, item.image.get(),
                           CRect(left, rect.top + top, left + w, rect.top + top + h), 0, 0,
                           item.width, item.height);
    }
    // The name shows only at rest, in the band between the current row's bottom and the down
    // button.
    if (!animating_ && !items_[current_].name.empty()) {
        CRect name(rect.left + 2, rect.top + kCurrentTop + kCurrentHeight + 2, rect.right - 2,
                   rect.top + kDownButtonTop - 2);
        MRender::DrawTextW(hdc, name, items_[current_].name, kNameColour, {face_, 12, fontStyle_},
                           DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

}  // namespace VKUI
