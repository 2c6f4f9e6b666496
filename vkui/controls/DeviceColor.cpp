/*
 * Lays visible swatches out left to right in fixed cells, tracks which swatch is hovered and which
 * is current, and paints them as images that grow when current or hovered. Swatch images load
 * through the paint manager, either in AddItem or, for swatches added before a manager exists, in
 * InitControl. Layout keeps each item's cell in control coordinates; HitTest and GetItemRect shift
 * those by the control's top-left, so mouse points are compared in client coordinates. Selection
 * changes from the mouse or the arrow keys send code 2.
 */
#include "vkui/controls/DeviceColor.h"

#include <algorithm>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"
#include "vkui/core/PaintManager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
// Factory registered under the class name; the argument p1 becomes the visibility flag.
MControl* CreateDeviceColor(const ControlArgs& a) {
    return new DeviceColor(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"DeviceColor", &CreateDeviceColor);
constexpr int kLarge = 26;
constexpr int kSmall = 20;
}  // namespace

DeviceColor::DeviceColor(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible) {
    tabStop_ = 1;
}

void DeviceColor::InitControl(PaintManager* manager) {
    MPanel::InitControl(manager);
    for (Item& item : items_)
        if (!item.image)
            Load(item);
}

// Without a paint manager or a path nothing loads and the item keeps no image, so RenderControl
// skips it; InitControl retries once the manager is set. Example: frame width 80 and frame height
// 20 count as a strip (80 > 20, 80 % 20 == 0), so width becomes 20; frame width 30 with height 20
// keeps width 30.
void DeviceColor::Load(Item& item) {
    if (!manager_ || item.path.empty())
        return;
    if (ImgResInfo* info = manager_->AddImgResInfo(item.path.c_str(), 1)) {
        item.image = info->image;
        item.height = info->frameHeight;
        // A strip of square frames (a state strip) shows its first frame.
        bool strip = item.height > 0 && info->frameWidth > item.height &&
                     info->frameWidth % item.height == 0;
        item.width = strip ? item.height : info->frameWidth;
    }
}

int DeviceColor::AddItem(int index, const wchar_t* imagePath) {
    Item item;
    item.index = index;
    item.path = imagePath ? imagePath : L"";
    Load(item);
    items_.push_back(std::move(item));
    Layout();
    UpdateControl(1, 0);
    return static_cast<int>(items_.size()) - 1;
}

void DeviceColor::ClearList() {
    items_.clear();
    // Both indexes go to -1 because they may point at positions that no longer exist.
    hover_ = current_ = -1;
    UpdateControl(1, 0);
}

void DeviceColor::SetItemVisible(int item, int visible) {
    if (item < 0 || item >= GetItemCount())
        return;
    items_[item].visible = visible ? 1 : 0;
    // A hidden swatch gets an empty rect in Layout, so it can no longer be hit or hovered.
    if (!visible && hover_ == item)
        hover_ = -1;
    Layout();
    cacheValid_ = 0;
}

void DeviceColor::SetCurrentItem(int item) {
    if (item < -1 || item >= GetItemCount() || item == current_)
        return;
    current_ = item;
    UpdateControl(1, 0);
}

CRect DeviceColor::GetItemRect(int item) const {
    if (item < 0 || item >= GetItemCount() || !items_[item].visible)
        return {};
    CRect r = items_[item].rect;
    r.OffsetRect(rect_.left, rect_.top);
    return r;
}

// Example: three items with the second hidden give (0,0,30,h), an empty rect and (30,0,60,h).
void DeviceColor::Layout() {
    int x = 0;
    for (Item& item : items_) {
        if (!item.visible) {
            item.rect = {};
            continue;
        }
        item.rect = CRect(x, 0, x + kCell, rect_.Height());
        x += kCell;
    }
}

int DeviceColor::HitTest(CPoint pt) const {
    if (!rect_.PtInRect(pt))
        return -1;
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemRect(i).PtInRect(pt))
            return i;
    return -1;
}

int DeviceColor::OnControlMouseMove(unsigned, CPoint pt) {
    int hit = HitTest(pt);
    if (hit != hover_) {
        hover_ = hit;
        UpdateControl(1, 0);
    }
    if (hit >= 0)
        Platform::Get().SetCursor(CursorShape::Hand);
    return rect_.PtInRect(pt) ? 1 : 0;
}

int DeviceColor::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!rect_.PtInRect(pt))
        return 0;
    // Pressing empty space inside the control clears the hover index but keeps the current swatch.
    hover_ = HitTest(pt);
    if (hover_ >= 0 && hover_ != current_) {
        current_ = hover_;
        UpdateControl(1, 0);
    }
    return 1;
}

int DeviceColor::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!rect_.PtInRect(pt))
        return 0;
    // Sends code 2 on any release inside while some swatch is current, even when the press did not
    // change it.
    if (current_ >= 0)
        SendMessageW(2, 0, 0);
    return 1;
}

int DeviceColor::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (!IsFocusControl() || (vk != VK_LEFT && vk != VK_RIGHT))
        return MPanel::OnControlKeyDown(vk, repeat, modifiers);
    int step = vk == VK_LEFT ? -1 : 1;
    // Walks from the current swatch in the arrow's direction to the next visible one; at either
    // end nothing changes but the key is still consumed. With no current swatch, Right starts at 0
    // and Left finds nothing.
    for (int i = current_ + step; i >= 0 && i < GetItemCount(); i += step) {
        if (items_[i].visible) {
            current_ = i;
            UpdateControl(1, 0);
            SendMessageW(2, 0, 0);
            break;
        }
    }
    return 1;
}

int DeviceColor::SetControlFocus(int focus) {
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);  // the focus mark
    }
    return MPanel::SetControlFocus(focus);
}

void DeviceColor::Inspect(InspectState& out) const {
    out.selected = current_;
}

void DeviceColor::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void DeviceColor::RenderControl(HDC& hdc, CRect rect) {
    for (int i = 0; i < GetItemCount(); ++i) {
        const Item& item = items_[i];
        if (!item.visible || !item.image)
            continue;
        int x = rect.left + item.rect.left;
        CRect at;
        // The source rectangle below is always the item's width and height from the origin, so a
        // strip shows only its first frame; other swatches are capped at 20 pixels per side.
        if (i == current_ || i == hover_) {
            at = CRect(x + 3, rect.top + 3, x + 3 + kLarge, rect.top + 3 + kLarge);
        } else {
            int w = std::min(item.width, kSmall), h = std::min(item.height, kSmall);
            at = CRect(x + 5, rect.top + 5, x + 5 + w, rect.top + 5 + h);
        }
        MRender::DrawImage(hdc, item.image.get(), at, 0, 0, item.width, item.height);
    }
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

}  // namespace VKUI
