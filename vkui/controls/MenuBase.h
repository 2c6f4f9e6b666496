// What the two popup menus (MenuWnd, VekoraMenuWnd) share: a layered popup window whose
// controls are MenuItem rows, laid out top to bottom, and which reports everything that
// happens to its rows by posting one application-chosen message to its owner window:
//   (message, wParam of the row's notification, row id)
// A code-2 notification (a plain row was clicked) closes the menu.
//
// What it owns: its window and paint manager (rows belong to the manager); the menu object
// itself belongs to the application, which deletes it after the window is gone.
//
// Placement: the menu opens with its top-left corner at the requested screen point, on the
// screen that contains the point (else the one under the pointer). When it does not fit it
// opens to the left of the point (or of the menu it cascades from) and upwards, and it is
// kept inside that screen's work area.
//
// Keyboard: Up/Down (Home/End) move the highlight over the rows that can be chosen, Enter
// or Space chooses the highlighted row as a click would, Right on a plain row asks the owner
// to open its sub-menu (the same (message, 11, id) a hover posts), Left and Escape in a
// sub-menu close it and return to the menu it was opened from, Escape in a first-level menu
// closes it and whatever was opened from it. A sub-menu opened from the keyboard highlights
// its first row.
//
// Coordinates: rows and points are client coordinates of the menu window; the requested
// point, GetItemScreenPoint and the work areas are screen coordinates.
// Threads: UI thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "vkui/controls/MenuItem.h"
#include "vkui/core/MPopupWnd.h"

namespace VKUI {

class MenuBase : public MPopupWnd {
public:
    explicit MenuBase(MObject* parent);
    ~MenuBase() override;

    const wchar_t* GetWindowClassName() const override { return L"MenuWnd"; }
    long OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroyMessage(HWND hwnd) override;
    void InitUI(CRect client) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    void CloseWindow() override;
    int OnClose() override;

    // ---- Creating ----------------------------------------------------------------------------
    // The background from the application's "PNG" resource bkResId (back mode `mode`, nine-grid
    // border `border`), a layered window "Menu Window" of width x width at point (screen).
    // 1 when the window exists afterwards.
    int Create(HWND owner, CPoint point, unsigned message, int bkResId, int border, int width,
               int mode);
    // The same with a background picture from the skin folder.
    int Create(HWND owner, CPoint point, unsigned message, const wchar_t* bkImagePath, int border,
               int width, int mode);
    // Keeps the current width and background.
    int Create(HWND owner, CPoint point, unsigned message);

    // ---- Rows ------------------------------------------------------------------------------
    // A row with the icon from the "PNG" resource iconResId (4 frames; -1: none). The menu
    // widens to fit the text. -1.
    int AddMenu(const wchar_t* text, unsigned id, int iconResId, int p4 = 0, int p5 = 0);
    // A row with the icon file iconPath (4 frames; empty: none) and white text. -1.
    int AddMenu(const wchar_t* text, unsigned id, const wchar_t* iconPath, int p4 = 0, int p5 = 0);
    // A separator line, drawn with imagePath (1 frame) when given. -1.
    int AddSeparator(unsigned id, const wchar_t* imagePath);
    // Rows that do not exist yet take the change when they are added.
    void SetItemTitle(unsigned id, const wchar_t* title);
    void SetItemVisible(unsigned id, int visible);
    void SetItemEnable(unsigned id, int enable);
    void SetItemCheck(unsigned id, int check);
    MenuItem* GetItem(unsigned id);
    std::vector<MenuItem*> GetItems() const;

    // ---- Look ------------------------------------------------------------------------------
    // 1 when the picture loaded; it is drawn behind hovered rows instead of the hover colour.
    int SetRowHoverImage(const wchar_t* path, int count);
    void SetMenuFont(const CString& face, int size, int style);
    void SetItemHeight(int height);
    int GetItemHeight() const { return itemHeight_; }
    void SetTextMargin(int margin);
    int GetMenuWidth() const { return width_; }
    ARGB GetNormalTextColor() const { return normalText_; }
    ARGB GetHoverTextColor() const { return hoverText_; }

    // ---- Notifications ---------------------------------------------------------------------
    // Posts (message, wParam, id) to the owner and closes the menu on code 2.
    using MPopupWnd::SendMessageToParent;
    long SendMessageToParent(unsigned id, unsigned code, unsigned wParam, long lParam);
    HWND GetOwnerWindow() const { return owner_; }
    unsigned GetMessageNumber() const { return message_; }

    // Lays the rows out and sizes and places the window (after every change of the rows).
    void SetMenuPoint();
    // The menu this one was opened from (a live, open menu), or null.
    MenuBase* GetOpener() const;

protected:
    // The horizontal span of a normal row in client coordinates.
    virtual void RowSpan(int& left, int& right) const = 0;
    // The width rows lose to their insets beyond a MenuWnd's default 2 + 2 pixels: a widened
    // menu grows by this too, so the title still fits its row.
    virtual int RowWidthAllowance() const { return 0; }
    // Moves the window so its top-left is at anchor_, flipped and kept inside the work area.
    void PlaceWindow(int width, int height);

    // Keyboard.
    bool HandleKey(unsigned vk);
    void MoveHighlight(int delta, bool toEnd);
    MenuItem* HighlightedItem() const;
    void HighlightOnly(MenuItem* item);
    void ReturnToOpener();
    void CloseCascade();

    HWND owner_ = nullptr;
    unsigned message_ = 0;
    CPoint anchor_;
    CString face_;
    int fontSize_ = 15;
    int fontStyle_ = 0;
    int leftInset_ = 0;
    int rightInset_ = 0;
    int textMargin_ = 12;
    int itemHeight_ = 36;
    int width_ = 180;
    int topMargin_ = 12;
    int bottomMargin_ = 12;
    std::shared_ptr<Image> hoverImage_;
    int hoverFrames_ = 1;
    ARGB hoverBack_ = 0xFF479CEB;
    ARGB normalText_ = 0xFFFFFFFF;
    ARGB hoverText_ = 0xFFFFFFFF;
    bool closing_ = false;
    MenuBase* opener_ = nullptr;
    unsigned lastRow_ = 0;  // the row highlighted last (kept while its sub-menu is open)
    bool hasLastRow_ = false;

private:
    struct Pending {
        bool hasTitle = false, hasVisible = false, hasEnable = false, hasCheck = false;
        CString title;
        int visible = 1, enable = 1, check = 0;
    };
    void ApplyPending(MenuItem* item);
    MenuItem* AddRow(const wchar_t* text, unsigned id);
    void WidenFor(MenuItem* item);
    bool HasOpenChild() const;
    void KeepLastRowHighlighted();
    std::map<unsigned, Pending> pending_;
};

}  // namespace VKUI
