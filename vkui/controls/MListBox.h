// The owner-drawn scrolling list, and the base of the list family (CRecordList, VKListBox,
// LightListBox, UserLightListBox, MusicListBox): the family shares the items, selection,
// hover, checks, scrolling, wheel, keyboard, notifications and the in-place rename; each
// member draws its rows (DrawItem) and decides a few behaviours through the hooks below.
//
// What it owns: the items (text, optional 3-frame icon, application data, check state, image
// index), guarded by the list's own lock because the animation timer may repaint from its
// thread; the rename field (a DREditWindow child, id 3, shown only while renaming); the
// picture of the visible rows. Pictures (icons,
// buttons, selection mark) are shared images from the window's image cache.
//
// Coordinate spaces: the list's rect and every point are client coordinates of the hosting
// window (content coordinates of a scrolling panel the list sits in). Rows are laid out in
// "row space" (row i spans i x itemHeight .. (i + 1) x itemHeight); the scroll offset maps it
// to the list: a row's client rect is (left, top + i x itemHeight - offset, right, ...), where
// offset = (top + itemHeight x count - bottom) x position / range of the vertical bar (child
// id 1, 5 pixels wide, shown exactly when the rows are taller than the list; range
// count x itemHeight). Button rects (delete, edit, import) are relative to a row's top-left.
//
// Notifications to the parent: 1 (selection, button code) on a left press on a row and when
// the keyboard moves the selection; 3 (selection, 0) on a double-click for the members that
// send it; 5 (selection, 0) on a right release inside the list; 29 (0, row) when a rename
// changed the text. The scroll bar's notifications pass through unchanged.
//
// Keyboard (while the list has the focus): Up/Down, Page Up/Down, Home/End move the
// selection and scroll it into view; F2 renames the selected row where renaming is on.
//
// Threads: UI thread, except that drawing may be entered from the animation timer; every
// access to the items takes the list's lock.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vkui/controls/DREditWindow.h"
#include "vkui/controls/DeviceCache.h"
#include "vkui/controls/MPanel.h"

namespace VKUI {

class MListBox : public MPanel {
public:
    MListBox(MObject* parent, unsigned id, CRect rect, int visible = 1);
    ~MListBox() override;

    const wchar_t* GetClassNameW() const override { return L"MListBox"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    void SetUpdate(int valid, unsigned long backColor) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    void SetControlVisible(int visible) override;
    int SetControlFocus(int focus) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonDblClk(unsigned flags, CPoint pt) override;
    int OnControlRButtonUp(unsigned flags, CPoint pt) override;
    int OnControlScroll(int bar, unsigned direction, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    HBITMAP GetControlDropBitmap() override;
    void Inspect(InspectState& out) const override;
    // The selection mark (lists with one) or the row state picture (MListBox, CRecordList).
    int SetImage(const wchar_t* path, int frames) override;
    using MControlFont::SetImage;
    void SetTextColor(ARGB colour) override;

    // ---- Items ------------------------------------------------------------------------------
    // Appends; the second argument is the row's image-list index. Returns InsertString's value.
    int AddString(const wchar_t* text, int imageIndex = -1);
    int AddString(const wchar_t* text, long data, const wchar_t* iconPath);
    // index -1 appends, else inserts before index; -1 for an index below -1 or past the last
    // row. The icon is a strip of 3 frames (normal, checked, hover). Returns count - 1.
    int InsertString(int index, const wchar_t* text, const wchar_t* iconPath, long data);
    // 1, or 0 for a bad index. Clears hover and selection.
    int DeleteItem(int index);
    // 1. Clears hover, selection and visible range and hides the scroll bar.
    int DeleteAllItems();
    int GetItemCount() const;
    // The row's rect in client coordinates (empty for a bad index).
    CRect GetItemRect(int index) const;
    CString GetItemText(int index) const;
    int ModifyItemString(int index, const wchar_t* text);
    int SetItemData(int index, long data);
    long GetItemData(int index) const;
    // Exact match; the first index or -1.
    int FindString(const wchar_t* text) const;
    int FindItemData(long data) const;
    int SwapItem(int i, int j);
    int GetItemImageIndex(int index) const;

    // ---- Selection and checks --------------------------------------------------------------
    // 0 for an index below -1 or past the last row; 1 otherwise (-1 clears the selection).
    int SetCurSel(int index);
    int GetCurSel() const;
    // Selects the first row with this data; its index or -1.
    int SetCurData(long data);
    int SetItemCheck(int index, int check);
    int GetItemCheck(int index) const;
    int SetDataCheck(long data, int check);
    void ResetAllItemsCheck(int check);
    int GetHoverItem() const;

    // ---- Look ------------------------------------------------------------------------------
    void SetItemHeight(int height);
    int GetItemHeight() const { return itemHeight_; }
    void SetHighlightColor(ARGB colour);
    ARGB GetHighlightColor() const { return highlight_; }
    // Button pictures: 2 frames side by side (normal, hover).
    void SetDelBtnImage(const wchar_t* path);
    void SetEditBtnImage(const wchar_t* path);
    void SetImportBtnImage(const wchar_t* path);
    // The frame drawn around the row being renamed (a nine-grid picture, border 6).
    void SetEditImage(const wchar_t* path);
    // A strip of `count` row pictures chosen by each row's image index.
    void SetImageList(const wchar_t* path, int count);
    CRect GetDelBtnRect() const { return delRect_; }
    CRect GetEditBtnRect() const { return editRect_; }
    CRect GetImportBtnRect() const { return importRect_; }

    // ---- Scrolling -------------------------------------------------------------------------
    // The rows' scroll offset in pixels (row space minus list).
    int GetScrollOffset() const;
    // First and last rows at least partly visible (-1, -1 when empty).
    void GetVisibleRange(int& first, int& last) const;
    void EnsureVisible(int index);

    // ---- In-place rename -------------------------------------------------------------------
    void EnableShowEdit(int on) { editEnabled_ = on ? 1 : 0; }
    int IsShowEdit() const { return editEnabled_; }
    // Opens the rename field over the selected row (when renaming is on, the list enabled,
    // a row selected) with its text selected, and gives it the keyboard. Enter and losing the
    // focus take the new name, Escape keeps the old one.
    void ShowEdit();
    // Ends renaming: a changed, non-blank text is stored and reported with code 29.
    void HideEdit(int force);
    int GetEditIndex() const { return editIndex_; }
    void SetEditBkColor(COLORREF colour) { editBack_ = colour; }
    // The rename field (null until the first rename).
    DREditWindow* GetEditWindow() const { return edit_; }
    // The rename field's child id.
    static constexpr unsigned kRenameId = 3;

protected:
    struct Item {
        CString text;
        CString iconPath;
        std::shared_ptr<Image> icon;
        int iconWidth = 0;  // one frame
        int iconHeight = 0;
        long data = 0;
        CRect rect;  // client rect, set while drawing
        int check = 0;
        int imageIndex = -1;
    };
    struct Picture {
        CString path;
        std::shared_ptr<Image> image;
        int frameWidth = 0, frameHeight = 0, frames = 1;
        explicit operator bool() const { return image != nullptr; }
    };
    struct RowState {
        int index = -1;
        bool hovered = false;
        bool selected = false;
        bool editing = false;
        CPoint pointer{-1, -1};  // relative to the row's top-left while hovered
    };

    // ---- Family hooks ------------------------------------------------------------------------
    // Draws one row into dc at `row` (client coordinates; the background is already there).
    virtual void DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state);
    // The lParam of code 1 for a press at `inRow` (relative to the row's top-left).
    virtual long PressCode(CPoint inRow) const;
    // Whether a double-click on a row sends code 3.
    virtual bool SendsDoubleClickCode() const { return true; }
    // Whether every left press ends a rename (else only one that changes the selection).
    virtual bool EndsRenameOnEveryPress() const { return false; }
    // Whether the list renames rows at all.
    virtual bool HasRename() const { return true; }
    // The rename field's text colour (ARGB).
    virtual ARGB RenameTextColour() const { return 0xFF222222; }
    // Whether the buttons of a row are laid out (delete, edit, import).
    void LayoutButtons();

    // Drawing helpers for the members.
    void DrawPicture(HDC dc, const Picture& pic, int frame, const CRect& at) const;
    void DrawIconFrame(HDC dc, const Item& item, int frame, int x, const CRect& row) const;
    void DrawButtons(HDC dc, const CRect& row, bool hovered, bool perButton, CPoint pointer,
                     bool withImport) const;
    void DrawRenameFrame(HDC dc, const CRect& frame) const;
    void DrawRowText(HDC dc, const CRect& box, const CString& text, ARGB colour,
                     unsigned align) const;
    // The selection mark, 20 x 20 at (14, (itemHeight - 20) / 2), frame 1 when selected.
    void DrawSelectionMark(HDC dc, const CRect& row, bool selected) const;

    int itemHeight_ = 30;
    ARGB highlight_;
    int textMargin_ = 30;
    int editEnabled_ = 0;
    COLORREF editBack_ = 0xECF0E6;
    Picture mark_;
    Picture del_, editBtn_, import_, editFrame_, imageList_;
    CRect delRect_, editRect_, importRect_;

private:
    friend class MListBoxTestApi;
    int RowAt(CPoint pt) const;  // visible row containing pt, or -1
    CRect RowRect(int index) const;
    int Overflow() const;
    void UpdateScrollBar();
    void LoadPicture(Picture& pic, const wchar_t* path, int frames);
    void ResolvePictures();
    void ResolveIcon(Item& item);
    void SetHover(int index);
    void SelectByKey(int index);
    void CancelRename();
    // The rename field's rect: the row narrowed by 35 and 65 pixels, font size + 4 high.
    CRect RenameRect() const;
    int ScrollTo(int offset);

    mutable std::recursive_mutex itemsLock_;
    std::vector<Item> items_;
    int hover_ = -1;
    int selected_ = -1;
    CPoint hoverPoint_{-1, -1};
    int editIndex_ = -1;
    DREditWindow* edit_ = nullptr;  // a child: the panel owns it
    DeviceCache rows_;
};

}  // namespace VKUI
