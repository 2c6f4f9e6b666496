// One row of a popup menu (MenuWnd, VekoraMenuWnd): a plain entry, a checkable entry or a
// separator line.
//
// What it owns: its title, icon and state; the row-hover and popup-arrow pictures are shared
// images from the menu window's image cache. The menu lays rows out and hands each one its
// margins, colours and hover picture (SetMenuLook); the row only draws and reacts to the
// pointer.
//
// State (which picture cell is shown): 0 normal, 1 hover, 2 pressed (a checkable row: checked),
// 3 disabled, 6 checked and hovered, 7 checked and disabled. The row renders the cells of its
// kind side by side into one cache (1 for a separator, 4 for a plain row, 8 for a checkable
// row) and copies the current one to the window, so hovering only copies pixels.
//
// Notifications (to the menu, which posts them to its owner window):
//   11 (11, 0)     the pointer moves over an enabled plain row (every move)
//   7  (check, 1)  a press on an enabled checkable row, with the check before the press
//   2  (2, 0)      a release inside an enabled plain row that had been pressed
//
// Coordinates: the row's rect and every point are client coordinates of the menu window.
// Threads: UI thread only.
#pragma once

#include <algorithm>
#include <memory>

#include "vkui/controls/DeviceCache.h"
#include "vkui/core/MControlFont.h"

namespace VKUI {

class MenuItem : public MControlFont {
public:
    MenuItem(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible = 1,
             int enabled = 1);
    ~MenuItem() override;

    const wchar_t* GetClassNameW() const override { return L"MenuItem"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    void SetUpdate(int valid, unsigned long backColor) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    void Inspect(InspectState& out) const override;

    // ---- Menu-item operations ---------------------------------------------------------------
    // On: the row opens a sub-menu and shows the arrow "\\icon\\icon_arrow_right.png".
    void SetPopup(int on);
    int IsPopup() const { return popup_; }
    int GetCheck() const { return check_; }
    // Checkable rows only (0 otherwise). A disabled row keeps its check and returns it; else
    // the check is stored, the state follows it and the row repaints; returns the check.
    int SetCheck(int check);
    // Stores the check and shows it, whatever the row's kind and enablement.
    void SetControlCheck(int check);
    int ResetGroupCheck() { return 1; }
    CString GetGroupValue() const { return groupValue_; }
    // Rows are not nested menus here; the application opens sub-menus itself.
    MObject* GetParentMenu() const { return nullptr; }
    void ShowPopupMenu() {}

    void SetCheckable(int on);
    int IsCheckable() const { return checkable_; }
    void SetSeparator(int on);
    int IsSeparator() const { return separator_; }
    // A non-empty group name makes a released checkable row checked (radio-like); an empty
    // one makes it toggle.
    void SetGroupName(const CString& name) { groupName_ = name; }
    CString GetGroupName() const { return groupName_; }
    void SetFrameWidth(int width) { frameWidth_ = width; }

    // What the menu hands to each row when it lays the rows out.
    struct Look {
        int textMargin = 30;
        std::shared_ptr<Image> hoverImage;  // null: fill with hoverBack
        int hoverFrames = 1;
        ARGB hoverBack = 0xFF9CA18A;
        ARGB normalText = 0xFF373737;
        ARGB hoverText = 0xFFFFFFFF;
    };
    void SetMenuLook(const Look& look);
    int GetTextMargin() const { return textMargin_; }
    // Where the title may start inside a row with text margin `margin`: after the icon of a
    // plain row that shows one (at x = 16), so a long title never runs over it.
    static int TextLeft(int margin, int iconWidth) {
        return iconWidth > 0 ? std::max(margin, 16 + iconWidth + 6) : margin;
    }
    // The icon width that moves the title (0 for rows whose icon sits elsewhere).
    int TitleIconWidth() const;
    ARGB GetHoverTextColor() const { return hoverText_; }

    // ---- State ------------------------------------------------------------------------------
    int GetState() const { return state_; }
    // Whether the row can be chosen: visible, enabled, not a separator.
    bool IsSelectable() const;
    // Keyboard highlight: shows the row hovered (or not) without notifying anyone.
    void SetHighlight(int on);
    bool IsHighlighted() const { return state_ == 1 || state_ == 6; }

private:
    int CellCount() const;
    int RestState() const;
    int HoverState() const;
    void SetState(int state);
    void RenderCell(HDC dc, int cell, const CRect& row);
    ARGB TextColourOf(int cell) const;

    CString groupName_ = L"Menu Group";
    CString groupValue_;
    ARGB hoverBack_ = 0xFF9CA18A;
    ARGB hoverText_ = 0xFFFFFFFF;
    int state_ = 0;
    int check_ = 0;
    int down_ = 0;  // pressed inside and not yet released
    int checkable_ = 0;
    int popup_ = 0;
    int separator_ = 0;
    int textMargin_ = 30;
    int frameWidth_ = 0;
    std::shared_ptr<Image> hoverImage_;
    int hoverFrames_ = 1;
    std::shared_ptr<Image> arrowImage_;
    DeviceCache cells_;
};

}  // namespace VKUI
