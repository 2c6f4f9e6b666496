// The drop-down list box. It owns its items (text, data, icon picture, colour) and the
// selection, draws the selected item's text over its 4-state picture, and opens a real popup
// window under itself when clicked: a CComboBoxWnd ("ComboWnd") as wide as the combo, 2
// pixels below it (above it when the screen ends first), min(count, 5) x 30 + 12 pixels
// high, holding a CComboBoxList of the items. The popup closes when the user picks an item,
// presses Escape or clicks anywhere else; a pick selects the item and sends code 2 (wParam =
// index) to the combo's parent. A click on the combo while its drop-down is open only closes
// it.
//
// Keyboard (our addition): while focused, Up/Down (and Home/End) select the previous/next
// item at once (code 2 as for a pick); Space, F4 or Alt+Down open the drop-down, where
// Up/Down move the highlight, Enter picks and Escape closes. The wheel over an open list
// scrolls it; over a closed combo it is left to the container.
//
// Drawing: the picture's frame is drawn unscaled when it is exactly the combo's size, else as
// a nine-grid with borders 4, 4, 30, 4 (SetShowModeMID; the right border holds the arrow);
// the text goes in the text rect (SetTextRect, relative to the combo; by default the combo
// without its right 26 and bottom 3 pixels). UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class CComboBoxWnd;

struct ComboItem {
    CString text;
    long data = 0;
    CString icon;
    COLORREF colour = kNoColour;
    static constexpr COLORREF kNoColour = 0xFFFFFFFF;
};

class MComboBox : public MControlFont {
public:
    MComboBox(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MComboBox() override;

    const wchar_t* GetClassNameW() const override { return L"MComboBox"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    int SetControlFocus(int focus) override;
    void SetControlEnabled(int enabled) override;
    void SetControlVisible(int visible) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    void Inspect(InspectState& out) const override;

    // ---- Items ---------------------------------------------------------------------------------
    // Returns the new item's index.
    int AddItem(const wchar_t* text, long data = 0, const wchar_t* iconPath = L"",
                COLORREF colour = ComboItem::kNoColour);
    // index -1 (or the count) appends; an index outside 0..count gives -1.
    int InsertItem(int index, const wchar_t* text, long data = 0, const wchar_t* iconPath = L"",
                   COLORREF colour = ComboItem::kNoColour);
    bool SetItemData(int index, long data);
    long GetItemData(int index) const;
    bool SetItemText(int index, const wchar_t* text);
    CString GetItemText(int index) const;
    // -1 clears the selection; an index out of range changes nothing. Returns the selection.
    int SetCurSel(int index);
    int GetCurSel() const { return sel_; }
    bool DeleteItem(int index);
    void DelAllItems();
    // Data of the selection (0 without one).
    long GetCurData() const;
    int FindData(long data) const;
    // Selects the first item with data; its index or -1.
    int SelectData(long data);
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    const std::vector<ComboItem>& GetItems() const { return items_; }

    // ---- Looks ---------------------------------------------------------------------------------
    // The background of the drop-down: a skin picture, or a PNG resource of the application.
    void SetBackImage(const wchar_t* path);
    void SetBackImage(unsigned resId, const wchar_t* type);
    void SetShowModeMID(int left, int top, int right, int bottom);
    // Relative to the combo's top-left.
    void SetTextRect(CRect rect);
    // The scroll-bar pictures of the drop-down list (resource ids, as PaintManager's).
    void SetScrollResID(unsigned vertical, unsigned horizontal);
    int GetState() const { return state_; }

    // ---- Drop-down -----------------------------------------------------------------------------
    // Opens (or re-opens) the drop-down; false without a window to open it from.
    bool ShowDropDown();
    void CloseDropDown();
    bool IsDropDownOpen() const { return open_; }
    CComboBoxWnd* GetDropDown() const { return open_ ? dropDown_.get() : nullptr; }
    // The screen rect a drop-down opens at now.
    CRect DropDownRect() const;

    // Called by the drop-down window.
    void OnListPick(int index);
    void OnDropDownClosed();

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    // The text area in client coordinates.
    CRect TextArea() const;
    // A selection the user made: store, repaint, code 2.
    void UserSelect(int index);
    // The selection changed (by the user or the program).
    virtual void OnSelectionChanged() {}
    // Whether the combo writes the selected item's text itself.
    virtual bool DrawsSelectionText() const { return true; }
    void SetState(int state);
    // The combo's rect in client coordinates of the window (through scrolling panels).
    CRect WindowRect() const;

    std::vector<ComboItem> items_;
    int sel_ = -1;
    int state_ = 0;
    int midLeft_ = 4, midTop_ = 4, midRight_ = 30, midBottom_ = 4;
    CRect textRect_;
    CString backPath_;
    unsigned backResId_ = 0;
    CString backResType_;
    unsigned scrollV_ = 0, scrollH_ = 0;
    bool armed_ = false;
    bool open_ = false;
    // Set when the drop-down closed because of a press on the combo itself: that click
    // only closes it.
    bool swallowRelease_ = false;
    std::unique_ptr<CComboBoxWnd> dropDown_;
};

}  // namespace VKUI
