// The scrolling container. A panel owns its children (and areas) and two scroll bars, the
// vertical one as child id 1 and the horizontal one as child id 2 (ids 1 and 2 are therefore
// reserved inside a panel). Lists, the keyboard view and the device controls derive from it.
//
// Coordinate spaces. Children keep their rects in content coordinates: client coordinates of
// the hosting window as if the panel were not scrolled. The panel's scroll offset (dx, dy)
// maps content to the screen (screen = content - offset):
//   dy = (top + contentHeight - bottom) * vertical position / vertical range   (0 if range <= 0)
//   dx = (left + contentWidth - right) * horizontal position / horizontal range
// Incoming points are moved into content coordinates (OnMousePointChange adds the offset);
// the scroll bars themselves live in plain client coordinates and get untranslated points.
// Repaint requests from content children are moved back to the screen and clipped to the
// panel before they go up.
//
// Content extent. Laying the panel out (SetControlRect, and after the panel's factory adds a
// child) measures the children: contentHeight is the lowest child bottom minus the panel's
// top, contentWidth the rightmost child right minus its left. The vertical bar shows exactly
// when the panel is shorter than its content, the horizontal one when it is narrower; each
// bar's range is that extent. Subclasses that draw their own rows (lists) set the bars
// themselves after calling the base layout.
//
// Input. The wheel scrolls one step of the vertical bar per notch while the content is taller
// than the panel (and is declined otherwise, so an outer container can take it). Every child
// notification goes up unchanged (a dialog sees the nested control's own id). Raw window
// messages (typed characters for an edit field inside) are offered to the children.
//
// Threads: UI thread, except that the animation timer may tick children (Part of MControl).
#pragma once

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MScroll;
class CScrollVertical;
class CScrollHorizontal;

class MPanel : public MControlFont {
public:
    MPanel(MObject* parent, unsigned id, CRect rect, int visible = 1);
    ~MPanel() override;

    const wchar_t* GetClassNameW() const override { return L"MPanel"; }
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    long OnControlUpdate(CRect rect, int refresh, MControl* control) override;
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    int DrawSubControls(HDC& hdc, CRect clip) override;
    void SetUpdate(int valid, unsigned long backColor) override;
    int OnMousePointChange(CPoint& pt) override;
    long OnWindowMessage(unsigned msg, unsigned wParam, long lParam) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    int OnControlScroll(int bar, unsigned direction, CPoint pt) override;

    // ---- Panel slots ------------------------------------------------------------------------
    // The factory with this panel as list owner (where 0: areas, 1: children, other: no
    // list). Only names a panel may create; the manager is set only when the panel has one
    // (it reaches the new control when the panel is attached later).
    virtual MControl* CreateArea(const wchar_t* className, unsigned id, CRect rect,
                                 const wchar_t* title, int p1, int p2);
    virtual MControl* CreateControl(int where, MObject* parent, const wchar_t* className,
                                    unsigned id, CRect rect, const wchar_t* title, int p1, int p2);
    virtual MControl* CreateControl(const wchar_t* className, unsigned id, CRect rect,
                                    const wchar_t* title, int p1, int p2);
    virtual int OnControlKeyUp(unsigned vk, unsigned repeat, unsigned flags);

    // ---- Scrolling ------------------------------------------------------------------------
    CScrollVertical* GetScrollVertical() const { return vbar_; }
    CScrollHorizontal* GetScrollHorizontal() const { return hbar_; }
    void EnableScroll(int on);
    int IsScrollEnabled() const { return scrollEnabled_; }
    // Thickness of the bars (default 5).
    void SetScrollBarWidth(int width);
    int GetScrollBarWidth() const { return barWidth_; }
    int GetContentHeight() const { return contentHeight_; }
    int GetContentWidth() const { return contentWidth_; }
    // The current offsets (content minus screen), never negative.
    int GetScrollOffsetX() const;
    int GetScrollOffsetY() const;
    // Measures the children again and updates the bars (what SetControlRect does).
    void RecalcLayout();
    // Moves content point pt (a child's coordinates) to client coordinates of the window,
    // through this panel and every scrolling panel above it.
    CPoint ContentToClient(CPoint pt) const;
    int IsInitialized() const { return initialized_; }

protected:
    // True when control is one of this panel's scroll bars or lies inside one.
    bool IsInScrollBar(const MControl* control) const;
    // Keeps the two bars last in the child list, so they are drawn above the content and win
    // the hit test where content lies under them.
    void KeepScrollBarsOnTop();
    bool IsContentScrolled() const;

    int scrollEnabled_ = 1;
    int barWidth_ = 5;
    CScrollVertical* vbar_;
    CScrollHorizontal* hbar_;
    int contentHeight_ = 0;
    int contentWidth_ = 0;
    int initialized_ = 0;
};

}  // namespace VKUI
