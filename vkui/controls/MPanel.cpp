/*
 * Implements a container that scrolls its child controls. Two scroll bars are held as ordinary
 * children and kept at the end of the child list. RecalcLayout measures the content extent from
 * the other children's rects, which are in content coordinates, places the bars along the right
 * and bottom edges, and shows each bar only when the content overflows that axis. The bar
 * positions give the scroll offsets. Mouse points, update rectangles and child drawing are shifted
 * by those offsets, while the bars themselves stay in client coordinates. RecalcLayout must run
 * again whenever children are added, resized or moved.
 */
#include "vkui/controls/MPanel.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/controls/CScrollHorizontal.h"
#include "vkui/controls/CScrollVertical.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

MPanel::MPanel(MObject* parent, unsigned id, CRect rect, int visible)
    : MControlFont(parent, id, rect, L"", visible, 1, 1),
      vbar_(new CScrollVertical(this, 1, CRect(), 0, 1)),
      hbar_(new CScrollHorizontal(this, 2, CRect(), 0, 1)) {
    // Panels receive double clicks.
    dblClkAware_ = 1;
    AddControl(vbar_);
    AddControl(hbar_);
    RecalcLayout();
}

MPanel::~MPanel() = default;

// ---- Tree and factory ----------------------------------------------------------------------

void MPanel::InitControl(PaintManager* manager) {
    MControlFont::InitControl(manager);
    // Children made by the panel's factory before it had a manager get it now.
    for (MControl* c : GetControls())
        if (c->GetManager() != manager)
            c->SetManager(manager);
    for (MControl* a : GetAreas())
        if (a->GetManager() != manager)
            a->SetManager(manager);
    // initialized_ is set before the final RecalcLayout.
    initialized_ = 1;
    RecalcLayout();
}

MControl* MPanel::CreateControl(int where, MObject* parent, const wchar_t* className, unsigned id,
                                CRect rect, const wchar_t* title, int p1, int p2) {
    MControl* c =
        ControlFactory::Create(className, {parent, id, rect, title ? title : L"", p1, p2, true});
    if (!c)
        return nullptr;
    if (manager_)
        c->SetManager(manager_);
    // where 0 attaches the new control as an area and 1 as a child control (followed by a
    // relayout); any other value returns the control unattached.
    if (where == 0) {
        AddArea(c);
    } else if (where == 1) {
        AddControl(c);
        RecalcLayout();
    }
    return c;
}

MControl* MPanel::CreateArea(const wchar_t* className, unsigned id, CRect rect,
                             const wchar_t* title, int p1, int p2) {
    return CreateControl(0, this, className, id, rect, title, p1, p2);
}

MControl* MPanel::CreateControl(const wchar_t* className, unsigned id, CRect rect,
                                const wchar_t* title, int p1, int p2) {
    return CreateControl(1, this, className, id, rect, title, p1, p2);
}

int MPanel::OnControlKeyUp(unsigned, unsigned, unsigned) {
    // Key releases are never consumed by the panel.
    return 0;
}

long MPanel::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    // Messages from children go up to the parent; without a parent they are dropped with result 0.
    return parent_ ? parent_->OnBaseMessage(id, code, wParam, lParam) : 0;
}

long MPanel::OnWindowMessage(unsigned msg, unsigned wParam, long lParam) {
    if (!visible_)
        return 0;
    std::lock_guard lock(childrenLock_);
    // The first child that handles the message stops the loop.
    for (MControl* c : children_)
        if (c->OnWindowMessage(msg, wParam, lParam))
            return 1;
    return 0;
}

void MPanel::KeepScrollBarsOnTop() {
    std::lock_guard lock(childrenLock_);
    // stable_partition keeps the other children's order and moves both bars to the end, so they
    // are hit-tested and drawn after the content.
    std::stable_partition(children_.begin(), children_.end(),
                          [this](MControl* c) { return c != vbar_ && c != hbar_; });
}

bool MPanel::IsInScrollBar(const MControl* control) const {
    // The walk follows the parent chain up to this panel, so controls nested inside a bar also
    // count as part of it.
    for (const MControl* c = control; c && c != this;
         c = dynamic_cast<const MControl*>(c->GetParantObject())) {
        if (c == vbar_ || c == hbar_)
            return true;
    }
    return false;
}

// ---- Layout --------------------------------------------------------------------------------

void MPanel::SetControlRect(CRect rect) {
    MControlFont::SetControlRect(rect);
    RecalcLayout();
}

void MPanel::RecalcLayout() {
    KeepScrollBarsOnTop();
    int height = 0, width = 0;
    for (MControl* c : GetControls()) {
        if (c == vbar_ || c == hbar_)
            continue;
        // The extent is measured from the panel's top-left: a child whose bottom is at top + 300
        // gives contentHeight_ 300.
        height = std::max(height, c->GetRect().bottom - rect_.top);
        width = std::max(width, c->GetRect().right - rect_.left);
    }
    contentHeight_ = height;
    contentWidth_ = width;

    CRect v(rect_.right - barWidth_, rect_.top, rect_.right, rect_.bottom);
    // Both bars reach the bottom-right corner, so they overlap there when both are shown.
    CRect h(rect_.left, rect_.bottom - barWidth_, rect_.right, rect_.bottom);
    if (vbar_->GetRect() != v)
        vbar_->SetRect(v);
    if (hbar_->GetRect() != h)
        hbar_->SetRect(h);

    bool tall = scrollEnabled_ && rect_.Height() < contentHeight_;
    bool wide = scrollEnabled_ && rect_.Width() < contentWidth_;
    // The ranges are always set to the content size, even when a bar is hidden.
    vbar_->SetScrollMaxRange(contentHeight_);
    hbar_->SetScrollMaxRange(contentWidth_);
    // Content that fits is shown from its start.
    if (!tall)
        vbar_->SetScrollCurrentPos(0);
    if (!wide)
        hbar_->SetScrollCurrentPos(0);
    vbar_->SetVisible(tall ? 1 : 0);
    hbar_->SetVisible(wide ? 1 : 0);
}

void MPanel::SetScrollBarWidth(int width) {
    barWidth_ = std::max(1, width);
    RecalcLayout();
}

void MPanel::EnableScroll(int on) {
    // Setting the same state again does nothing, not even a repaint.
    if ((on != 0) == (scrollEnabled_ != 0))
        return;
    scrollEnabled_ = on ? 1 : 0;
    RecalcLayout();
    UpdateControl(1, 0);
}

void MPanel::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    // The enabled state is pushed to every child, the scroll bars included.
    for (MControl* c : GetControls())
        c->SetControlEnabled(enabled);
}

// ---- Scrolling -----------------------------------------------------------------------------

int MPanel::GetScrollOffsetY() const {
    int range = vbar_->GetScrollMaxRange();
    // Overflow is how far the content extends past the bottom edge. It is 0 or less when the
    // content fits, and then there is no offset.
    int overflow = rect_.top + contentHeight_ - rect_.bottom;
    if (range <= 0 || overflow <= 0)
        return 0;
    // The bar position is scaled onto the overflow. For example, content 300, height 100, range
    // 300 and position 150 give 200 * 150 / 300 = 100. The product is computed in 64 bits so large
    // contents do not overflow.
    return static_cast<int>(static_cast<long long>(overflow) * vbar_->GetScrollCurrentPos() /
                            range);
}

int MPanel::GetScrollOffsetX() const {
    int range = hbar_->GetScrollMaxRange();
    int overflow = rect_.left + contentWidth_ - rect_.right;
    if (range <= 0 || overflow <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(overflow) * hbar_->GetScrollCurrentPos() /
                            range);
}

bool MPanel::IsContentScrolled() const {
    return GetScrollOffsetX() != 0 || GetScrollOffsetY() != 0;
}

int MPanel::OnMousePointChange(CPoint& pt) {
    // This converts a client point to content coordinates before it reaches the children.
    pt.x += GetScrollOffsetX();
    pt.y += GetScrollOffsetY();
    return 1;
}

CPoint MPanel::ContentToClient(CPoint pt) const {
    pt.x -= GetScrollOffsetX();
    pt.y -= GetScrollOffsetY();
    // Each enclosing panel's offset is removed too, so nested scrolling is undone all the way up
    // the parent chain.
    for (MObject* p = parent_; p;) {
        auto* c = dynamic_cast<MControl*>(p);
        if (!c)
            break;
        if (auto* panel = dynamic_cast<MPanel*>(c)) {
            pt.x -= panel->GetScrollOffsetX();
            pt.y -= panel->GetScrollOffsetY();
        }
        p = c->GetParantObject();
    }
    return pt;
}

int MPanel::OnControlScroll(int, unsigned direction, CPoint) {
    // Without vertical overflow the wheel is not consumed, so an outer handler can use it.
    if (!scrollEnabled_ || contentHeight_ <= rect_.Height())
        return 0;
    // Direction 1 scrolls one row forward, any other value one row back. Redraws happen only if
    // the bar actually moved, but the wheel is consumed either way.
    if (vbar_->ScrollRow(direction == 1 ? 1 : -1)) {
        UpdateControl(1, 0);
        vbar_->UpdateControl(1, 0);
    }
    return 1;
}

long MPanel::OnControlUpdate(CRect rect, int refresh, MControl* control) {
    if (!parent_)
        return 0;
    // Updates from the bars are already in client coordinates and pass through unchanged.
    if (!IsInScrollBar(control)) {
        rect.OffsetRect(-GetScrollOffsetX(), -GetScrollOffsetY());
        // Content outside the panel is not on the screen; the panel clips it.
        if (IsContentScrolled() ||
            (scrollEnabled_ && (contentHeight_ > rect_.Height() || contentWidth_ > rect_.Width())))
            rect = CRect::Intersect(rect, rect_);
    }
    return parent_->OnControlUpdate(rect, refresh, control);
}

void MPanel::SetUpdate(int valid, unsigned long backColor) {
    // Children may lie outside the panel's rect in content coordinates and scroll into view
    // later; their caches hold the background of the old scroll position, so all of them go.
    cacheValid_ = valid;
    std::lock_guard lock(childrenLock_);
    // Cache validity is passed on to every child, the bars included.
    for (MControl* c : children_)
        c->SetUpdate(valid, backColor);
}

// ---- Drawing -------------------------------------------------------------------------------

void MPanel::DrawControl(HDC& hdc, CRect clip) {
    // Only a panel with image_ set draws a background of its own.
    if (image_)
        DrawThroughCache(hdc, clip);
}

int MPanel::DrawSubControls(HDC& hdc, CRect clip) {
    bool overflow =
        scrollEnabled_ && (contentHeight_ > rect_.Height() || contentWidth_ > rect_.Width());
    std::lock_guard lock(childrenLock_);
    if (!overflow) {
        for (MControl* c : children_)
            if (c->IsVisible())
                c->Draw(hdc, clip);
        return 1;
    }
    // Content that overflows is drawn shifted by the scroll offset and clipped to the panel:
    // a view of the same surface whose client origin is moved by the offset, so the children's
    // caches (addressed in content coordinates) read and write the right pixels.
    int dx = GetScrollOffsetX(), dy = GetScrollOffsetY();
    CRect visible = CRect::Intersect(clip, rect_);
    if (!visible.IsRectEmpty()) {
        // The view shares the target but moves the origin by the offset, so children drawn at
        // content coordinates land scrolled on screen.
        DC view(hdc->Target(), hdc->OriginX() + dx, hdc->OriginY() + dy);
        cairo_t* cr = view.Cairo();
        cairo_rectangle(cr, visible.left + dx, visible.top + dy, visible.Width(), visible.Height());
        cairo_clip(cr);
        HDC content = &view;
        CRect contentClip = visible;
        // The clip is moved into content coordinates to match the children's rects.
        contentClip.OffsetRect(dx, dy);
        for (MControl* c : children_)
            if (c != vbar_ && c != hbar_ && c->IsVisible())
                c->Draw(content, contentClip);
    }
    // The bars are drawn last on the unshifted surface with the original clip, so they stay fixed
    // and on top of the content.
    for (MControl* bar : {static_cast<MControl*>(vbar_), static_cast<MControl*>(hbar_)})
        if (bar->IsVisible())
            bar->Draw(hdc, clip);
    return 1;
}

}  // namespace VKUI
