// MListBox: construction, the items, selection and checks, pictures and the scroll bar.
#include "vkui/controls/MListBox.h"

#include <algorithm>

#include "vkui/controls/CScrollVertical.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
MControl* CreateMListBox(const ControlArgs& a) {
    // The factory passes p1 as visible. There is no enabled argument.
    return new MListBox(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"MListBox", &CreateMListBox);
}  // namespace

MListBox::MListBox(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible), highlight_(Manager::GetSelectColor()) {
    textColour_ = 0xFEFFFFFF;
    // With no items yet, this hides the scroll bar.
    UpdateScrollBar();
}

MListBox::~MListBox() = default;

void MListBox::InitControl(PaintManager* manager) {
    // The scroll position is saved before the panel's initialisation and restored after the range
    // is recomputed, so re-initialising keeps the scroll.
    int pos = GetScrollVertical()->GetScrollCurrentPos();
    MPanel::InitControl(manager);
    ResolvePictures();
    UpdateScrollBar();
    GetScrollVertical()->SetScrollCurrentPos(pos);
}

// ---- Pictures --------------------------------------------------------------------------------

void MListBox::LoadPicture(Picture& pic, const wchar_t* path, int frames) {
    // Resets the picture. Without a manager, or when the load fails, the picture keeps its path
    // and frame count but has no image, and ResolvePictures retries later.
    pic = Picture{};
    pic.path = path ? path : L"";
    pic.frames = std::max(1, frames);
    if (manager_ && !pic.path.empty()) {
        if (ImgResInfo* info = manager_->AddImgResInfo(pic.path.c_str(), pic.frames)) {
            pic.image = info->image;
            pic.frameWidth = info->frameWidth;
            pic.frameHeight = info->frameHeight;
            pic.frames = info->frameCount;
        }
    }
    // Frame sizes may have changed, so the button rects are recomputed.
    LayoutButtons();
    UpdateControl(1, 0);
}

void MListBox::ResolvePictures() {
    for (Picture* pic : {&mark_, &del_, &editBtn_, &import_, &editFrame_, &imageList_})
        if (!pic->image && !pic->path.empty()) {
            // The path is copied first because LoadPicture resets *pic, which would clear the
            // string that path.c_str() points into.
            CString path = pic->path;
            LoadPicture(*pic, path.c_str(), pic->frames);
        }
    std::lock_guard lock(itemsLock_);
    for (Item& item : items_)
        ResolveIcon(item);
}

void MListBox::ResolveIcon(Item& item) {
    if (item.icon || item.iconPath.empty() || !manager_)
        return;
    // Item icons are always requested with 3 frames, and only the frame size is kept.
    if (ImgResInfo* info = manager_->AddImgResInfo(item.iconPath.c_str(), 3)) {
        item.icon = info->image;
        item.iconWidth = info->frameWidth;
        item.iconHeight = info->frameHeight;
    }
}

int MListBox::SetImage(const wchar_t* path, int frames) {
    LoadPicture(mark_, path, frames);
    return mark_ ? 1 : 0;
}

void MListBox::SetDelBtnImage(const wchar_t* path) {
    LoadPicture(del_, path, 2);
}
void MListBox::SetEditBtnImage(const wchar_t* path) {
    LoadPicture(editBtn_, path, 2);
}
void MListBox::SetImportBtnImage(const wchar_t* path) {
    LoadPicture(import_, path, 2);
}
void MListBox::SetEditImage(const wchar_t* path) {
    LoadPicture(editFrame_, path, 1);
}
void MListBox::SetImageList(const wchar_t* path, int count) {
    LoadPicture(imageList_, path, count);
}

void MListBox::LayoutButtons() {
    // Right to left: delete 6 pixels from the right edge, edit 12 pixels left of it, import 6
    // further left; each centred in the row. A button without a picture has no rect (and
    // takes no room).
    const int w = rect_.Width(), h = itemHeight_;
    // The widths are measured on the full control width. Example: w=200, all three pictures 16×16,
    // row height 24. Delete lands at (178,4,194,20), edit at (156,4,172,20) and import at
    // (134,4,150,20). The rects are relative to the row.
    int dw = del_ ? del_.frameWidth : 0, ew = editBtn_ ? editBtn_.frameWidth : 0;
    auto place = [h](const Picture& pic, int left) {
        if (!pic)
            return CRect();
        int top = (h - pic.frameHeight) / 2;
        return CRect(left, top, left + pic.frameWidth, top + pic.frameHeight);
    };
    delRect_ = place(del_, w - dw - 6);
    editRect_ = place(editBtn_, w - dw - ew - 12);
    importRect_ = place(import_, w - (import_ ? import_.frameWidth : 0) - ew - dw - 18);
}

// ---- Look ------------------------------------------------------------------------------------

void MListBox::SetTextColor(ARGB colour) {
    MPanel::SetTextColor(colour);
    UpdateControl(1, 0);
}

void MListBox::SetHighlightColor(ARGB colour) {
    highlight_ = colour;
    UpdateControl(1, 0);
}

void MListBox::SetItemHeight(int height) {
    // A height of at least 1 keeps the divisions in GetVisibleRange valid.
    itemHeight_ = std::max(1, height);
    LayoutButtons();
    UpdateScrollBar();
    UpdateControl(1, 0);
}

// ---- Geometry and the scroll bar ---------------------------------------------------------------

void MListBox::SetControlRect(CRect rect) {
    CScrollVertical* bar = GetScrollVertical();
    // The scroll position is saved and restored around the resize so the view does not jump.
    int pos = bar->GetScrollCurrentPos();
    // The panel measures child controls; a list's extent is its rows.
    MPanel::SetControlRect(rect);
    UpdateScrollBar();
    bar->SetScrollCurrentPos(pos);
    LayoutButtons();
    rows_.Reset();
    if (edit_ && editIndex_ >= 0)
        edit_->SetControlRect(RenameRect());
}

void MListBox::UpdateScrollBar() {
    CScrollVertical* bar = GetScrollVertical();
    int total;
    {
        // The lock covers only the count, so the scroll bar is updated without holding it.
        std::lock_guard lock(itemsLock_);
        total = static_cast<int>(items_.size()) * itemHeight_;
    }
    // Example: 12 items of 20 pixels make 240, which is more than a 200-pixel list, so the bar
    // shows. When the bar hides, its position is reset to 0.
    bool show = total > rect_.Height();
    bar->SetScrollMaxRange(total);
    if (!show)
        bar->SetScrollCurrentPos(0);
    bar->SetVisible(show ? 1 : 0);
}

int MListBox::Overflow() const {
    std::lock_guard lock(itemsLock_);
    // Negative or zero when every row fits.
    return static_cast<int>(items_.size()) * itemHeight_ - rect_.Height();
}

int MListBox::GetScrollOffset() const {
    CScrollVertical* bar = GetScrollVertical();
    int range = bar->GetScrollMaxRange(), overflow = Overflow();
    if (range <= 0 || overflow <= 0)
        return 0;
    // Maps bar position 0..range onto pixel offset 0..overflow. Example: range 240, overflow 40,
    // position 120 gives 20. The product is taken in 64 bits.
    return static_cast<int>(static_cast<long long>(overflow) * bar->GetScrollCurrentPos() / range);
}

void MListBox::GetVisibleRange(int& first, int& last) const {
    std::lock_guard lock(itemsLock_);
    int count = static_cast<int>(items_.size());
    if (count == 0) {
        first = last = -1;
        return;
    }
    int offset = GetScrollOffset();
    first = std::max(0, offset / itemHeight_);
    // Example: height 200, offset 20, rows of 20 give first 1 and last 11, capped at count − 1.
    // The last row may be only partly visible.
    last = std::max(0, std::min(count - 1, (rect_.Height() + offset) / itemHeight_));
}

CRect MListBox::RowRect(int index) const {
    int offset = GetScrollOffset();
    // The row is given in control coordinates, already shifted by the scroll. Its width excludes
    // the bar while the bar is visible. The index is not bound-checked.
    int width = rect_.Width() - (GetScrollVertical()->IsVisible() ? barWidth_ : 0);
    int top = rect_.top + index * itemHeight_ - offset;
    return {rect_.left, top, rect_.left + width, top + itemHeight_};
}

int MListBox::RowAt(CPoint pt) const {
    if (!rect_.PtInRect(pt))
        return -1;
    int first = -1, last = -1;
    GetVisibleRange(first, last);
    if (first < 0)
        return -1;
    // The hovered row is tested first because the pointer usually stays on it.
    if (hover_ >= first && hover_ <= last && RowRect(hover_).PtInRect(pt))
        return hover_;
    for (int i = first; i <= last; ++i)
        if (RowRect(i).PtInRect(pt))
            return i;
    return -1;
}

int MListBox::ScrollTo(int offset) {
    CScrollVertical* bar = GetScrollVertical();
    int range = bar->GetScrollMaxRange(), overflow = Overflow();
    if (range <= 0 || overflow <= 0)
        return 0;
    offset = std::clamp(offset, 0, overflow);
    int current = GetScrollOffset();
    if (offset == current)
        return 0;
    long long scaled = static_cast<long long>(offset) * range;
    // Rounded so the offset reached is at least the target going down and at most going up.
    long long pos = offset > current ? (scaled + overflow - 1) / overflow : scaled / overflow;
    bar->SetScrollCurrentPos(static_cast<int>(std::clamp<long long>(pos, 0, range)));
    UpdateControl(1, 0);
    // Returns 1 only when the view moved. No overflow, or an offset already reached, returns 0.
    return 1;
}

void MListBox::EnsureVisible(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    int offset = GetScrollOffset();
    int top = index * itemHeight_, bottom = top + itemHeight_;
    // Scrolls as little as needed. Example: rows of 20, height 100, index 7, offset 0. The bottom
    // is at 160, which is past 100, so the list scrolls to 60.
    if (top < offset)
        ScrollTo(top);
    else if (bottom > offset + rect_.Height())
        ScrollTo(bottom - rect_.Height());
}

// ---- Items -----------------------------------------------------------------------------------

int MListBox::AddString(const wchar_t* text, int imageIndex) {
    // Always appends, so the returned index is the new last row. The image index is set under a
    // separate lock.
    int index = InsertString(-1, text, L"", 0);
    std::lock_guard lock(itemsLock_);
    if (index >= 0 && index < static_cast<int>(items_.size()))
        items_[index].imageIndex = imageIndex;
    return index;
}

int MListBox::AddString(const wchar_t* text, long data, const wchar_t* iconPath) {
    return InsertString(-1, text, iconPath, data);
}

int MListBox::InsertString(int index, const wchar_t* text, const wchar_t* iconPath, long data) {
    int count;
    {
        std::lock_guard lock(itemsLock_);
        count = static_cast<int>(items_.size());
        // -1 appends. Otherwise 0..count−1 inserts before that row, and count itself is rejected.
        // In an empty list only -1 is accepted.
        if (index < -1 || index > count - 1)
            return -1;
        Item item;
        item.text = text ? text : L"";
        item.iconPath = iconPath ? iconPath : L"";
        item.data = data;
        // The icon is loaded before the item is moved into the list, while the lock is held.
        ResolveIcon(item);
        int at = index == -1 ? count : index;
        items_.insert(items_.begin() + at, std::move(item));
        // Rows at or after the insertion move down one: so do the marks that follow them.
        for (int* mark : {&selected_, &hover_, &editIndex_})
            if (*mark >= at && index != -1)
                ++*mark;
        count = static_cast<int>(items_.size());
    }
    // Scroll and redraw happen after the lock is released.
    UpdateScrollBar();
    UpdateControl(1, 0);
    return count - 1;
}

int MListBox::DeleteItem(int index) {
    {
        std::lock_guard lock(itemsLock_);
        if (index < 0 || index >= static_cast<int>(items_.size()))
            return 0;
        if (editIndex_ == index)
            CancelRename();
        else if (editIndex_ > index)
            --editIndex_;
        items_.erase(items_.begin() + index);
        // Selection and hover are cleared rather than shifted.
        hover_ = selected_ = -1;
    }
    UpdateScrollBar();
    UpdateControl(1, 0);
    return 1;
}

int MListBox::DeleteAllItems() {
    // Any rename is ended before the lock is taken.
    if (editIndex_ >= 0)
        CancelRename();
    {
        std::lock_guard lock(itemsLock_);
        items_.clear();
        hover_ = selected_ = -1;
    }
    UpdateScrollBar();
    UpdateControl(1, 0);
    return 1;
}

int MListBox::GetItemCount() const {
    std::lock_guard lock(itemsLock_);
    return static_cast<int>(items_.size());
}

CRect MListBox::GetItemRect(int index) const {
    // Returns an empty rect for a bad index.
    if (index < 0 || index >= GetItemCount())
        return {};
    return RowRect(index);
}

CString MListBox::GetItemText(int index) const {
    std::lock_guard lock(itemsLock_);
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return {};
    return items_[index].text;
}

int MListBox::ModifyItemString(int index, const wchar_t* text) {
    {
        std::lock_guard lock(itemsLock_);
        if (index < 0 || index >= static_cast<int>(items_.size()))
            return 0;
        items_[index].text = text ? text : L"";
    }
    UpdateControl(1, 0);
    return 1;
}

int MListBox::SetItemData(int index, long data) {
    std::lock_guard lock(itemsLock_);
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return 0;
    items_[index].data = data;
    return 1;
}

long MListBox::GetItemData(int index) const {
    std::lock_guard lock(itemsLock_);
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return 0;
    return items_[index].data;
}

int MListBox::GetItemImageIndex(int index) const {
    std::lock_guard lock(itemsLock_);
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return -1;
    return items_[index].imageIndex;
}

int MListBox::FindString(const wchar_t* text) const {
    std::lock_guard lock(itemsLock_);
    // A null text matches an empty item text. The comparison is exact, and the first match wins.
    CString wanted = text ? text : L"";
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].text == wanted)
            return static_cast<int>(i);
    return -1;
}

int MListBox::FindItemData(long data) const {
    std::lock_guard lock(itemsLock_);
    // With duplicate data values, the first row wins.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].data == data)
            return static_cast<int>(i);
    return -1;
}

int MListBox::SwapItem(int i, int j) {
    {
        std::lock_guard lock(itemsLock_);
        int n = static_cast<int>(items_.size());
        if (i < 0 || j < 0 || i >= n || j >= n)
            return 0;
        // The whole item moves, including its check, data and icon. Selection and hover stay on
        // their positions.
        std::swap(items_[i], items_[j]);
        // A row being renamed keeps its rename.
        if (editIndex_ == i)
            editIndex_ = j;
        else if (editIndex_ == j)
            editIndex_ = i;
    }
    UpdateControl(1, 0);
    return 1;
}

// ---- Selection and checks ----------------------------------------------------------------------

int MListBox::SetCurSel(int index) {
    {
        std::lock_guard lock(itemsLock_);
        // -1 clears the selection. Re-selecting the current row returns 1 without a redraw. No
        // notification is sent.
        if (index < -1 || index >= static_cast<int>(items_.size()))
            return 0;
        if (index == selected_)
            return 1;
        selected_ = index;
    }
    UpdateControl(1, 0);
    return 1;
}

int MListBox::GetCurSel() const {
    std::lock_guard lock(itemsLock_);
    return selected_;
}

int MListBox::SetCurData(long data) {
    // Returns the found index, or -1 with the selection left as it was.
    int index = FindItemData(data);
    if (index >= 0)
        SetCurSel(index);
    return index;
}

int MListBox::SetItemCheck(int index, int check) {
    {
        std::lock_guard lock(itemsLock_);
        if (index < 0 || index >= static_cast<int>(items_.size()))
            return 0;
        // An unchanged check returns 1 without a redraw.
        if (items_[index].check == check)
            return 1;
        items_[index].check = check;
    }
    // The check shows in the row's icon and text colour.
    UpdateControl(1, 0);
    return 1;
}

int MListBox::GetItemCheck(int index) const {
    std::lock_guard lock(itemsLock_);
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return 0;
    return items_[index].check;
}

int MListBox::SetDataCheck(long data, int check) {
    int index = FindItemData(data);
    // Only the first row with that data is changed. No match returns 0.
    return index >= 0 ? SetItemCheck(index, check) : 0;
}

void MListBox::ResetAllItemsCheck(int check) {
    {
        std::lock_guard lock(itemsLock_);
        for (Item& item : items_)
            item.check = check;
    }
    UpdateControl(1, 0);
}

int MListBox::GetHoverItem() const {
    std::lock_guard lock(itemsLock_);
    return hover_;
}

void MListBox::Inspect(InspectState& out) const {
    std::lock_guard lock(itemsLock_);
    // Appends to whatever out.text already holds. Texts are joined with newlines and there is no
    // trailing one, so an empty list adds nothing.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i)
            out.text += L'\n';
        out.text += items_[i].text;
    }
    out.selected = selected_;
}

}  // namespace VKUI
