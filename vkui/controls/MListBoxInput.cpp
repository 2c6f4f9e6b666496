// MListBox: pointer, wheel, keyboard, focus and the in-place rename.
#include <algorithm>
#include <cwctype>

#include "vkui/controls/CScrollVertical.h"
#include "vkui/controls/MListBox.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
// True for an empty text as well, since all_of over no characters holds; HideEdit relies on this,
// so a field emptied by the user leaves the old name in place.
bool IsBlank(const CString& text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c); });
}
}  // namespace

void MListBox::SetHover(int index) {
    {
        // The lock covers only the compare and the store; the repaint request is made after it is
        // released, and an unchanged index returns without repainting.
        std::lock_guard lock(itemsLock_);
        if (index == hover_)
            return;
        hover_ = index;
    }
    UpdateControl(1, 0);
}

// ---- Pointer -----------------------------------------------------------------------------------

int MListBox::OnControlMouseMove(unsigned, CPoint pt) {
    // Disabled or empty lists ignore moves and leave the hover index as it was.
    if (!enabled_ || GetItemCount() == 0)
        return 0;
    int row = RowAt(pt);
    CPoint before = hoverPoint_;
    // The pointer is stored before SetHover repaints, so the drawing sees the new position.
    hoverPoint_ = row >= 0 ? pt : CPoint(-1, -1);
    if (row != GetHoverItem()) {
        SetHover(row);
    } else if (row >= 0) {
        // Buttons light up one by one on some lists: repaint when the pointer crosses one.
        CPoint origin = RowRect(row).TopLeft();
        // Both positions are made relative to the row's top-left, the space of the button rects.
        // Example: a row at (0, 60) and a pointer moving from (250, 70) to (270, 70) give (250,
        // 10) and (270, 10); a delete rect (260, 5, 280, 25) holds only the second, so the row
        // repaints.
        CPoint a(before.x - origin.x, before.y - origin.y), b(pt.x - origin.x, pt.y - origin.y);
        for (const CRect& r : {delRect_, editRect_, importRect_})
            if (r.PtInRect(a) != r.PtInRect(b)) {
                UpdateControl(1, 0);
                break;
            }
    }
    // Moves are never reported as handled: controls beneath still see them.
    return 0;
}

int MListBox::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    int row = RowAt(pt);
    SetHover(row);
    // A press on another row ends the rename, keeping the typed name; a press inside the row being
    // renamed leaves the field open unless the member ends it on every press.
    if (EndsRenameOnEveryPress() || (row >= 0 && row != GetCurSel()))
        HideEdit(1);
    // A press on the list's empty area below the rows is consumed; a press outside the list is
    // left for others.
    if (row < 0)
        return rect_.PtInRect(pt) ? 1 : 0;
    CPoint origin = RowRect(row).TopLeft();
    // PressCode receives the point relative to the row, so a member can report which button was
    // hit; the base version gives 0.
    long code = PressCode(CPoint(pt.x - origin.x, pt.y - origin.y));
    {
        std::lock_guard lock(itemsLock_);
        // The selection is stored, and code 1 sent, on every press on a row, even when the row was
        // already selected.
        selected_ = row;
    }
    UpdateControl(1, 0);
    SendMessageW(1, static_cast<unsigned>(row), code);
    return 1;
}

int MListBox::OnControlLButtonDblClk(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    int row = RowAt(pt);
    if (row < 0)
        return rect_.PtInRect(pt) ? 1 : 0;
    SetHover(row);
    if (row != GetCurSel()) {
        // The rename on the previous row ends before the selection moves to the clicked row.
        HideEdit(0);
        std::lock_guard lock(itemsLock_);
        selected_ = row;
    }
    UpdateControl(1, 0);
    if (SendsDoubleClickCode())
        SendMessageW(3, static_cast<unsigned>(row), 0);
    // The text zone: the row without its first 30 and last 60 pixels (icon and buttons).
    CRect r = RowRect(row);
    // Example: for a row spanning x 0..300, the field opens for 30 <= x < 240; ShowEdit still
    // checks that renaming is on.
    if (pt.x >= r.left + 30 && pt.x < r.right - 60)
        ShowEdit();
    return 1;
}

int MListBox::OnControlRButtonUp(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    int row = RowAt(pt);
    bool changed;
    {
        std::lock_guard lock(itemsLock_);
        // A release below the rows clears the selection, and code 5 then carries -1 cast to
        // unsigned.
        changed = row != selected_;
        selected_ = row;
    }
    if (changed)
        UpdateControl(1, 0);
    SendMessageW(5, static_cast<unsigned>(row), 0);
    return 1;
}

// ---- Wheel and scroll bar ----------------------------------------------------------------------

int MListBox::OnControlScroll(int, unsigned direction, CPoint pt) {
    // Without overflow the wheel is not consumed, so it is left for whatever handles it next.
    if (Overflow() <= 0)
        return 0;
    CScrollVertical* bar = GetScrollVertical();
    int pos = bar->GetScrollCurrentPos();
    // Direction 1 scrolls down by ten bar steps, any other value scrolls up. Example: step 3 at
    // position 50 gives 80, clamped to the bar's maximum range.
    int step = 10 * bar->GetScrollStep() * (direction == 1 ? 1 : -1);
    int next = std::clamp(pos + step, 0, bar->GetScrollMaxRange());
    if (next != pos) {
        HideEdit(1);
        bar->SetScrollCurrentPos(next);
        // Other rows now lie under the pointer.
        std::lock_guard lock(itemsLock_);
        hover_ = -1;
        // The hover is recomputed for the new offset directly under the lock, followed by a single
        // repaint.
        hover_ = RowAt(pt);
        hoverPoint_ = hover_ >= 0 ? pt : CPoint(-1, -1);
        UpdateControl(1, 0);
    }
    return 1;
}

long MListBox::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    // Before the first rename, edit_ is null, so id 3 falls through to the panel like any other
    // child.
    if (edit_ && id == kRenameId) {
        // The rename field's own notifications end the rename; nobody else hears them.
        if (code == 30 || code == 32)
            HideEdit(1);
        else if (code == 31)
            CancelRename();
        return 0;
    }
    if ((id == 1 || id == 2) && code == 8) {
        // The user moved the thumb: the rows move under the rename field and the pointer.
        HideEdit(1);
        SetHover(-1);
        UpdateControl(1, 0);
    }
    // Every other message, the thumb notification included, still reaches MPanel.
    return MPanel::OnMessage(id, code, wParam, lParam);
}

// ---- Keyboard and focus ------------------------------------------------------------------------

void MListBox::SelectByKey(int index) {
    int count = GetItemCount();
    if (count == 0)
        return;
    // The clamp lets callers pass values past either end. Example: with 5 rows and row 3 selected,
    // Page Down with a page of 4 asks for 7 and lands on 4; repeating it at 4 returns with no
    // notification.
    index = std::clamp(index, 0, count - 1);
    if (index == GetCurSel())
        return;
    HideEdit(0);
    {
        std::lock_guard lock(itemsLock_);
        selected_ = index;
    }
    EnsureVisible(index);
    UpdateControl(1, 0);
    // Keyboard moves report code 1 with lParam 0, the same as a press on no button.
    SendMessageW(1, static_cast<unsigned>(index), 0);
}

int MListBox::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (!enabled_ || !IsFocusControl() || GetItemCount() == 0)
        return MPanel::OnControlKeyDown(vk, repeat, modifiers);
    int sel = GetCurSel();
    // A page is the number of whole rows that fit, less one, and at least 1. Example: a 200-pixel
    // list with 30-pixel rows gives 200 / 30 - 1 = 5.
    int page = std::max(1, rect_.Height() / itemHeight_ - 1);
    switch (vk) {
        case VK_UP:
            // With no selection, Up and Page Up go to row 0; Down from -1 also reaches row 0.
            SelectByKey(sel < 0 ? 0 : sel - 1);
            return 1;
        case VK_DOWN:
            SelectByKey(sel + 1);
            return 1;
        case VK_PRIOR:
            SelectByKey(sel < 0 ? 0 : sel - page);
            return 1;
        case VK_NEXT:
            SelectByKey(sel + page);
            return 1;
        case VK_HOME:
            SelectByKey(0);
            return 1;
        case VK_END:
            SelectByKey(GetItemCount() - 1);
            return 1;
        // Function key codes are consecutive, so VK_F1 + 1 is F2. When renaming is unavailable the
        // key returns 0 without going to MPanel.
        case VK_F1 + 1:  // F2: rename, as in a file manager
            if (HasRename() && editEnabled_ && sel >= 0) {
                EnsureVisible(sel);
                ShowEdit();
                return 1;
            }
            return 0;
        default:
            return MPanel::OnControlKeyDown(vk, repeat, modifiers);
    }
}

int MListBox::SetControlFocus(int focus) {
    // Losing the focus ends the rename and keeps the typed name.
    if (!focus && HasRename())
        HideEdit(1);
    return MPanel::SetControlFocus(focus);
}

void MListBox::SetControlEnabled(int enabled) {
    MPanel::SetControlEnabled(enabled);
    if (!enabled) {
        HideEdit(1);
        SetHover(-1);
    }
}

void MListBox::SetControlVisible(int visible) {
    MPanel::SetControlVisible(visible);
    if (!visible) {
        HideEdit(1);
        SetHover(-1);
    }
}

// ---- In-place rename ---------------------------------------------------------------------------

CRect MListBox::RenameRect() const {
    // Example: a row with top 60, height 30, spanning x 0..300, and font size 12 gives left 35,
    // right max(55, 235) = 235, height 16, top 67 and bottom 83; narrow rows keep the field at
    // least 20 wide.
    CRect r = RowRect(editIndex_);
    r.left += 35;
    r.right = std::max(r.left + 20, r.right - 65);
    int height = fontSize_ + 4;
    r.top += (r.Height() - height) / 2;
    r.bottom = r.top + height;
    return r;
}

void MListBox::ShowEdit() {
    if (!HasRename() || !editEnabled_ || !enabled_ || !manager_)
        return;
    int row = GetCurSel();
    if (row < 0 || row >= GetItemCount())
        return;
    // The field is already open on this row, so nothing is done.
    if (editIndex_ == row && edit_ && edit_->IsVisible())
        return;
    // A rename open on another row ends first, storing its text.
    HideEdit(1);
    EnsureVisible(row);
    // The field is created once and reused afterwards; AddControl makes it a child, and the scroll
    // bars are kept drawn above it.
    if (!edit_) {
        edit_ = new DREditWindow(this, kRenameId, CRect(), L"", 0, 1);
        edit_->SetManager(manager_);
        edit_->SetTabStop(0);
        AddControl(edit_);
        KeepScrollBarsOnTop();
    }
    editIndex_ = row;
    edit_->SetControlRect(RenameRect());
    edit_->SetEditFont(face_, fontSize_, FontStyleRegular);
    edit_->SetTextColor(RenameTextColour());
    edit_->SetEditText(GetItemText(row).c_str());
    edit_->SetVisible(1);
    // The field takes the keyboard; the list keeps its place in the window's focus order.
    MControl* before = manager_->GetFocusControl();
    if (before != edit_) {
        // The previous focus holder is told it lost the focus, unless it is the list itself.
        if (before && before != this)
            before->SetControlFocus(0);
        manager_->AssignFocusControl(edit_);
    }
    // The list stays marked as focused while its field holds the keyboard.
    focused_ = 1;
    edit_->SetControlFocus(1);
    edit_->SelectAll();
    UpdateControl(1, 0);
}

void MListBox::CancelRename() {
    if (editIndex_ < 0)
        return;
    editIndex_ = -1;
    // This is read before the field is hidden, so the keyboard returns to the list only if the
    // field had it; focus moving elsewhere is not pulled back.
    bool hadKeyboard = manager_ && edit_ && manager_->GetFocusControl() == edit_;
    if (edit_)
        edit_->SetVisible(0);
    if (hadKeyboard)
        manager_->AssignFocusControl(this);
    focused_ = 0;
    UpdateControl(1, 0);
}

void MListBox::HideEdit(int) {
    if (editIndex_ < 0)
        return;
    // The index and the text are read first, because CancelRename resets editIndex_ and hides the
    // field.
    int row = editIndex_;
    CString text = edit_ ? edit_->GetEditText() : CString();
    CancelRename();
    bool changed = false;
    {
        std::lock_guard lock(itemsLock_);
        // A blank name would leave the row unnamed: the old one stays.
        if (row < static_cast<int>(items_.size()) && !IsBlank(text) && text != items_[row].text) {
            items_[row].text = text;
            changed = true;
        }
    }
    if (changed) {
        UpdateControl(1, 0);
        // Code 29 is sent after the lock is released, with wParam 0 and the row in lParam.
        SendMessageW(29, 0, row);
    }
}

}  // namespace VKUI
