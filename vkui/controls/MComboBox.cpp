/*
 * Implements the combo box: an ordered vector of items with a selection index, a skin or fallback
 * look, and a popup list window. Item edits keep sel_ pointing at the same item, or at -1 when
 * that item goes. A release inside after a press inside opens the popup through ShowDropDown,
 * which creates a CComboBoxWnd placed by DropDownRect. The popup reports back through OnListPick
 * and OnDropDownClosed. CloseDropDown hides the popup at once and deletes it later from a posted
 * task. Program changes go through SetCurSel and send no notification, while user picks and arrow
 * keys go through UserSelect, which sends code 2.
 */
#include "vkui/controls/MComboBox.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/controls/CComboBoxWnd.h"
#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/MPanel.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/PaintManager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
// No title is taken; p1 and p2 become the visible and enabled flags.
const ControlRegistrar kRegister(L"MComboBox", [](const ControlArgs& a) -> MControl* {
    return new MComboBox(a.parent, a.id, a.rect, a.p1, a.p2);
});
// Popup geometry: rows are 30 pixels high, at most 5 rows set the height, 12 pixels of margin are
// added, and a 2-pixel gap separates the popup from the combo.
constexpr int kRowHeight = 30;
constexpr int kVisibleRows = 5;
constexpr int kListMargin = 12;
constexpr int kGap = 2;
}  // namespace

MComboBox::MComboBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
    tabStop_ = 1;
    frames_ = 4;
    state_ = enabled ? 0 : 3;
}

MComboBox::~MComboBox() {
    if (dropDown_)
        dropDown_->Detach();  // destroyed with the object, without calling back
}

// ---- Items -----------------------------------------------------------------------------------

int MComboBox::AddItem(const wchar_t* text, long data, const wchar_t* iconPath, COLORREF colour) {
    return InsertItem(-1, text, data, iconPath, colour);
}

int MComboBox::InsertItem(int index, const wchar_t* text, long data, const wchar_t* iconPath,
                          COLORREF colour) {
    int n = GetItemCount();
    if (index == -1)
        index = n;
    // Example: with 3 items, index 3 appends, while 4 and -2 are rejected with -1.
    if (index < 0 || index > n)
        return -1;
    items_.insert(items_.begin() + index,
                  ComboItem{text ? text : L"", data, iconPath ? iconPath : L"", colour});
    // Keeps the same item selected: with sel_ 2, an insert at 1 or at 2 moves sel_ to 3.
    if (sel_ >= index)
        ++sel_;
    UpdateControl(1, 0);
    return index;
}

bool MComboBox::SetItemData(int index, long data) {
    if (index < 0 || index >= GetItemCount())
        return false;
    items_[index].data = data;
    return true;
}

long MComboBox::GetItemData(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[index].data : 0;
}

bool MComboBox::SetItemText(int index, const wchar_t* text) {
    if (index < 0 || index >= GetItemCount())
        return false;
    items_[index].text = text ? text : L"";
    // Only the selected item's text is drawn on the combo, so only an edit to it needs a repaint.
    if (index == sel_)
        UpdateControl(1, 0);
    return true;
}

CString MComboBox::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[index].text : CString();
}

int MComboBox::SetCurSel(int index) {
    // -1 is accepted and clears the selection; any other out-of-range index returns the old
    // selection unchanged.
    if (index < -1 || index >= GetItemCount())
        return sel_;
    if (index != sel_) {
        sel_ = index;
        // The hook runs only on a real change, and no code 2 is sent for program changes.
        OnSelectionChanged();
        UpdateControl(1, 0);
    }
    return sel_;
}

bool MComboBox::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return false;
    items_.erase(items_.begin() + index);
    // Deleting the selected item clears the selection rather than moving it to a neighbour;
    // deleting an earlier item shifts sel_ down by one.
    if (sel_ == index) {
        sel_ = -1;
        OnSelectionChanged();
    } else if (sel_ > index) {
        --sel_;
    }
    UpdateControl(1, 0);
    return true;
}

void MComboBox::DelAllItems() {
    items_.clear();
    sel_ = -1;
    // The popup shows the old items, so it is closed with them.
    CloseDropDown();
    UpdateControl(1, 0);
}

long MComboBox::GetCurData() const {
    return GetItemData(sel_);
}

int MComboBox::FindData(long data) const {
    // Linear scan; with duplicate data the lowest index wins.
    for (int i = 0; i < GetItemCount(); ++i)
        if (items_[i].data == data)
            return i;
    return -1;
}

int MComboBox::SelectData(long data) {
    int i = FindData(data);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

void MComboBox::Inspect(InspectState& out) const {
    out.text = GetItemText(sel_);
    out.selected = sel_;
}

// ---- Looks -----------------------------------------------------------------------------------

void MComboBox::SetBackImage(const wchar_t* path) {
    backPath_ = path ? path : L"";
    // A path and a resource id exclude each other: each setter clears the other, and ShowDropDown
    // checks the path first.
    backResId_ = 0;
}

void MComboBox::SetBackImage(unsigned resId, const wchar_t* type) {
    backResId_ = resId;
    backResType_ = type ? type : L"PNG";
    backPath_.clear();
}

void MComboBox::SetShowModeMID(int left, int top, int right, int bottom) {
    midLeft_ = left, midTop_ = top, midRight_ = right, midBottom_ = bottom;
    UpdateControl(1, 0);
}

void MComboBox::SetTextRect(CRect rect) {
    textRect_ = rect;
    UpdateControl(1, 0);
}

void MComboBox::SetScrollResID(unsigned vertical, unsigned horizontal) {
    scrollV_ = vertical;
    scrollH_ = horizontal;
}

CRect MComboBox::TextArea() const {
    if (!textRect_.IsRectEmpty()) {
        CRect r = textRect_;
        r.OffsetRect(rect_.left, rect_.top);
        return r;
    }
    // Default text area: 4 pixels in from the left, 26 off the right for the arrow, and 3 off the
    // bottom.
    return {rect_.left + 4, rect_.top, rect_.right - 26, rect_.bottom - 3};
}

// ---- Drop-down -------------------------------------------------------------------------------

CRect MComboBox::WindowRect() const {
    CRect r = rect_;
    // Inside an MPanel, rect_ is offset by where the panel's content origin lies in the client
    // area, so a scrolled panel still yields the visible position.
    if (auto* panel = dynamic_cast<MPanel*>(parent_)) {
        CPoint o = panel->ContentToClient(CPoint(0, 0));
        r.OffsetRect(o.x, o.y);
    }
    return r;
}

CRect MComboBox::DropDownRect() const {
    if (!manager_)
        return {};
    Platform& p = Platform::Get();
    HWND owner = manager_->GetPaintWnd();
    CRect r = WindowRect();
    CPoint topLeft = p.ClientToScreen(owner, CPoint(r.left, r.bottom + kGap));
    // Example: 3 items give 3 x 30 + 12 = 102 pixels; 8 items are capped at 5 x 30 + 12 = 162.
    int height = std::min(GetItemCount(), kVisibleRows) * kRowHeight + kListMargin;
    CRect out(topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + height);
    // Where the screen ends below the combo, the list opens above it.
    CRect work = p.GetWorkArea();
    if (out.bottom > work.bottom) {
        CPoint above = p.ClientToScreen(owner, CPoint(r.left, r.top - kGap - height));
        // The popup flips above only when it fits there; otherwise it stays below even past the
        // work area.
        if (above.y >= work.top)
            out = CRect(above.x, above.y, above.x + r.Width(), above.y + height);
    }
    return out;
}

bool MComboBox::ShowDropDown() {
    // An empty combo has nothing to pick: no empty drop-down.
    if (!manager_ || !Platform::Get().IsWindow(manager_->GetPaintWnd()) || !enabled_ ||
        items_.empty())
        return false;
    // Reopening first retires any existing popup, so two never coexist.
    CloseDropDown();
    dropDown_ = std::make_unique<CComboBoxWnd>(this);
    if (scrollV_ || scrollH_)
        dropDown_->SetScrollResID(scrollV_, scrollH_);
    open_ = true;
    // Created hidden (the popup style without WS_VISIBLE) and shown once it has its picture.
    HWND h = dropDown_->Create(manager_->GetPaintWnd(), L"ComboWnd", 0x86000000UL, WS_EX_TOOLWINDOW,
                               DropDownRect());
    // A failed Create undoes the open flag and the object, leaving the combo closed.
    if (!h) {
        open_ = false;
        dropDown_.reset();
        return false;
    }
    if (!backPath_.empty())
        dropDown_->LoadBKImage(backPath_.c_str());
    else if (backResId_)
        dropDown_->GetPaintManager().LoadBKImage(backResId_, backResType_.c_str());
    dropDown_->SetBackMode(1, 6);
    // Shown after the picture is set, so the first paint already has it.
    dropDown_->ShowWindow(SW_SHOW);
    SetState(enabled_ ? 1 : 3);
    return true;
}

void MComboBox::CloseDropDown() {
    if (!dropDown_)
        return;
    open_ = false;
    // The drop-down may be in the middle of handling a message (a pick whose notification
    // led here): hide it now, and let it finish before its window and object go.
    CComboBoxWnd* doomed = dropDown_.release();
    doomed->Detach();
    doomed->ShowWindow(SW_HIDE);
    // The object is freed only after the current message returns; dropDown_ is already empty, so a
    // new ShowDropDown meanwhile builds a fresh popup.
    Platform::Get().PostTask([doomed] { delete doomed; });
}

void MComboBox::OnListPick(int index) {
    // Picks outside the current item range are ignored, but the combo still counts as closed.
    open_ = false;
    if (index >= 0 && index < GetItemCount())
        UserSelect(index);
}

void MComboBox::OnDropDownClosed() {
    open_ = false;
    // The drop-down lost activation to a press: when that press is on the combo itself,
    // its release must not open the list again.
    Platform& p = Platform::Get();
    // The high bit of GetKeyState means the left button is down, so the close came from a press
    // still in progress.
    if (manager_ && (p.GetKeyState(VK_LBUTTON) & 0x8000)) {
        CPoint at = p.ScreenToClient(manager_->GetPaintWnd(), p.GetCursorPos());
        // swallowRelease_ is used up by the next OnControlLButtonUp.
        swallowRelease_ = WindowRect().PtInRect(at);
    }
    UpdateControl(1, 0);
}

void MComboBox::UserSelect(int index) {
    sel_ = index;
    OnSelectionChanged();
    UpdateControl(1, 0);
    // Unlike SetCurSel, this notifies even when index equals sel_, so picking the already selected
    // item still sends code 2.
    SendMessageW(2, static_cast<unsigned>(index), 0);
}

// ---- Input -----------------------------------------------------------------------------------

void MComboBox::SetState(int state) {
    if (state == state_)
        return;
    state_ = state;
    UpdateControl(1, 0);
}

void MComboBox::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    state_ = enabled ? 0 : 3;
    // A disabled combo cannot keep a list open for picking.
    if (!enabled)
        CloseDropDown();
}

void MComboBox::SetControlVisible(int visible) {
    MControlFont::SetControlVisible(visible);
    if (!visible)
        CloseDropDown();
}

int MComboBox::SetControlFocus(int focus) {
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

int MComboBox::OnControlMouseMove(unsigned, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    if (enabled_ && !armed_)
        SetState(inside || open_ ? 1 : 0);
    return inside ? 1 : 0;
}

int MComboBox::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    armed_ = true;
    SetState(2);
    return 1;
}

int MComboBox::OnControlLButtonUp(unsigned, CPoint pt) {
    bool wasArmed = armed_;
    armed_ = false;
    bool swallow = swallowRelease_;
    // The flag is cleared on every release, so it can only ever cancel one.
    swallowRelease_ = false;
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    SetState(inside ? 1 : 0);
    if (inside && wasArmed && !swallow)
        ShowDropDown();
    return 1;
}

int MComboBox::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    // Keys act only while this combo holds the focus; otherwise they go to the base class.
    if (!enabled_ || !visible_ || !(focused_ || IsFocusControl()))
        return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    bool alt = modifiers == 18;
    if ((alt && (vk == VK_DOWN || vk == VK_UP)) ||
        (modifiers == 0 && (vk == 0x73 /* F4 */ || vk == VK_SPACE))) {
        ShowDropDown();
        return 1;
    }
    // With other modifiers, or with no items to move between, keys go to the base class.
    if (modifiers != 0 || GetItemCount() == 0)
        return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    int to;
    switch (vk) {
        case VK_UP:
        case VK_LEFT:
            // With no selection (-1), Up selects the first item, and Down does the same, since
            // min(count-1, 0) is 0.
            to = sel_ <= 0 ? 0 : sel_ - 1;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            to = std::min(GetItemCount() - 1, sel_ + 1);
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = GetItemCount() - 1;
            break;
        default:
            return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    }
    // At either end the key is still consumed (returns 1) without sending code 2.
    if (to != sel_)
        UserSelect(to);
    return 1;
}

// ---- Drawing ---------------------------------------------------------------------------------

void MComboBox::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MComboBox::RenderControl(HDC& hdc, CRect rect) {
    int state = enabled_ ? state_ : 3;
    if (image_ && imageWidth_ > 0) {
        int frame = StateFrame(state, frames_);
        // Example: a 120x30 frame on a 120x30 combo is copied as is; on a 200x30 combo it is
        // stretched as a nine-grid using the mid borders.
        if (imageWidth_ == rect.Width() && imageHeight_ == rect.Height())
            MRender::DrawImage(hdc, image_.get(), rect, frame * imageWidth_, 0, imageWidth_,
                               imageHeight_);
        else
            MRender::DrawImageFrameMID(hdc, image_.get(), rect, frame * imageWidth_, 0, imageWidth_,
                                       imageHeight_, midLeft_, midTop_, midRight_, midBottom_);
    } else {
        DrawFallbackButton(hdc, rect, state);
        // The arrow of the fallback look.
        DCSave save(hdc);
        cairo_t* cr = hdc->Cairo();
        // The arrow is a chevron 8 pixels wide and 4 high, centred 13 pixels from the right edge.
        double cx = rect.right - 13, cy = rect.top + rect.Height() / 2.0;
        cairo_move_to(cr, cx - 4, cy - 2);
        cairo_line_to(cr, cx, cy + 2);
        cairo_line_to(cr, cx + 4, cy - 2);
        cairo_set_line_width(cr, 1.5);
        MRender::SetSource(hdc, state == 3 ? 0xFEB4B4B4 : 0xFE505050);
        cairo_stroke(cr);
    }
    CRect area = TextArea();
    // Subclasses that draw the selection text themselves return false from DrawsSelectionText.
    if (sel_ >= 0 && DrawsSelectionText()) {
        const ComboItem& item = items_[sel_];
        int x = area.left;
        if (item.colour != ComboItem::kNoColour) {
            // Example: a 20-pixel-high area gives a 14-pixel swatch, and the text starts 19 pixels
            // further right.
            int s = std::min(14, area.Height() - 2);
            int y = area.top + (area.Height() - s) / 2;
            MRender::DrawRoundRectange(hdc, x, y, s, s, 3, ColorRefToArgb(item.colour, 0xFF), 1,
                                       true);
            x += s + 5;
        }
        MRender::DrawTextW(hdc, CRect(x, area.top, area.right, area.bottom), item.text,
                           state == 3 ? 0xFF808080 : textColour_, GetFontSpec(),
                           (hAlign_ & 3) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

}  // namespace VKUI
