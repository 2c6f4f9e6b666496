// How mouse, wheel, key and timer events walk down the control tree, and drawing.
#include "vkui/core/MControl.h"

#include "vkui/core/PaintManager.h"

namespace VKUI {

// ---- Routing -------------------------------------------------------------------------------

CPoint MControl::ChildPoint(MControl* child, CPoint raw, CPoint translated) {
    // Children with ID 1 or 2 receive the caller's untranslated point; every other child gets the
    // point as adjusted by OnMousePointChange.
    unsigned id = child->GetControlID();
    return id == 1 || id == 2 ? raw : translated;
}

int MControl::OnMouseMove(unsigned flags, CPoint pt) {
    if (!visible_ || !mouseResponse_)
        return 0;
    CPoint p = pt;
    OnMousePointChange(p);
    // The active child keeps receiving moves while the pointer is inside it and it accepts them.
    // While this control is pressed it receives them even outside its rect, so a drag stays with
    // the child it started on.
    if (MControl* a = active_) {
        CPoint cp = ChildPoint(a, pt, p);
        if (a->PtInRect(cp) && a->OnCheckMouseResponse(flags, cp))
            return a->OnMouseMove(flags, cp) ? 1 : 0;
        if (pressed_)
            return a->OnMouseMove(flags, cp) ? 1 : 0;
    }
    // The previous active child is remembered so the return value still reports 1 on the move that
    // takes the pointer off a child.
    MControl* previous = active_;
    active_ = nullptr;
    // The manager's tooltip control ID stops the same tooltip from being set again on every move
    // inside rect_.
    if (!tooltip_.empty() && rect_.PtInRect(p) && OnCheckMouseResponse(flags, p) && manager_ &&
        manager_->GetTooltipCtrlID() != id_) {
        manager_->SetTooltip(tooltip_, rect_);
        manager_->SetTooltipCtrlID(id_);
    }
    OnControlSetCursor(flags, p);
    int result = OnControlMouseMove(flags, p);
    // While pressed with no active child, children are not hit-tested, so active_ stays null until
    // the button is released.
    if (pressed_)
        return result;
    {
        std::lock_guard lock(childrenLock_);
        for (MControl* c : children_) {
            CPoint cp = ChildPoint(c, pt, p);
            if (c->OnMouseMove(flags, cp)) {
                result = 1;
                // A child that answers 1 from outside its rect makes the move count as handled but
                // does not become active. When several children contain the point, the last one in
                // children_ wins.
                if (c->PtInRect(cp))
                    active_ = c;
            }
        }
    }
    return active_ || previous ? 1 : result;
}

int MControl::ButtonDown(unsigned flags, CPoint pt, bool left) {
    if (!visible_ || !mouseResponse_)
        return 0;
    CPoint p = pt;
    OnMousePointChange(p);
    // The press flag is tested against the raw point, not the adjusted one.
    if (rect_.PtInRect(pt))
        pressed_ = 1;
    {
        std::lock_guard lock(childrenLock_);
        for (MControl* c : children_) {
            CPoint cp = ChildPoint(c, pt, p);
            // active_ is not cleared before this loop, so when no child qualifies, the child made
            // active by the last move still receives the button.
            if (c->PtInRect(cp) && c->visible_ && c->enabled_ && c->mouseResponse_)
                active_ = c;
        }
    }
    if (MControl* a = active_) {
        CPoint cp = ChildPoint(a, pt, p);
        return (left ? a->OnLButtonDown(flags, cp) : a->OnRButtonDown(flags, cp)) ? 1 : 0;
    }
    // Focus moves to this control only when no child took the press; the old focus holder is told
    // first, then this control, then the manager.
    if (manager_) {
        MControl* focus = manager_->GetFocusControl();
        if (focus != this) {
            if (focus)
                focus->SetControlFocus(0);
            SetControlFocus(1);
            manager_->AssignFocusControl(this);
        }
    }
    return left ? OnControlLButtonDown(flags, p) : OnControlRButtonDown(flags, p);
}

int MControl::OnLButtonDown(unsigned flags, CPoint pt) {
    return ButtonDown(flags, pt, true);
}
int MControl::OnRButtonDown(unsigned flags, CPoint pt) {
    return ButtonDown(flags, pt, false);
}

int MControl::ButtonUp(unsigned flags, CPoint pt, bool left) {
    if (!visible_ || !mouseResponse_)
        return 0;
    CPoint p = pt;
    OnMousePointChange(p);
    // pressed_ is cleared before forwarding, so the next move hit-tests the children again.
    pressed_ = 0;
    if (MControl* a = active_) {
        CPoint cp = ChildPoint(a, pt, p);
        return left ? a->OnLButtonUp(flags, cp) : a->OnRButtonUp(flags, cp);
    }
    return left ? OnControlLButtonUp(flags, p) : OnControlRButtonUp(flags, p);
}

int MControl::OnLButtonUp(unsigned flags, CPoint pt) {
    return ButtonUp(flags, pt, true);
}
int MControl::OnRButtonUp(unsigned flags, CPoint pt) {
    return ButtonUp(flags, pt, false);
}

int MControl::OnLButtonDblClk(unsigned flags, CPoint pt) {
    if (!visible_ || !mouseResponse_)
        return 0;
    CPoint p = pt;
    OnMousePointChange(p);
    pressed_ = 0;
    if (MControl* a = active_) {
        CPoint cp = ChildPoint(a, pt, p);
        if (a->OnLButtonDblClk(flags, cp))
            return 1;
        // A child that declines the double click and whose GetDblClk is zero gets a second button
        // down instead, so two quick clicks still act as two presses.
        if (!a->GetDblClk())
            return a->OnLButtonDown(flags, cp);
        return 0;
    }
    // A control that is not double-click aware also treats the double click as another press.
    if (!dblClkAware_)
        return OnControlLButtonDown(flags, p);
    if (dblClkNotify_ && rect_.PtInRect(pt))
        SendMessageW(3, flags, reinterpret_cast<long>(&p));
    return OnControlLButtonDblClk(flags, p);
}

int MControl::OnRButtonDblClk(unsigned flags, CPoint pt) {
    if (!visible_ || !mouseResponse_)
        return 0;
    CPoint p = pt;
    OnMousePointChange(p);
    pressed_ = 0;
    if (MControl* a = active_) {
        CPoint cp = ChildPoint(a, pt, p);
        if (a->OnRButtonDblClk(flags, cp))
            return 1;
        if (!a->GetDblClk())
            return a->OnRButtonDown(flags, cp);
        return 0;
    }
    return dblClkAware_ ? OnControlRButtonDblClk(flags, p) : OnControlRButtonDown(flags, p);
}

int MControl::OnScroll(int bar, unsigned direction, CPoint pt) {
    if (!visible_ || !mouseResponse_ || !enabled_)
        return 0;
    // A child that declines the wheel (a button inside a scrolling list) lets the container
    // scroll instead of swallowing the notch.
    if (MControl* a = active_; a && a->PtInRect(pt) && a->OnCheckMouseResponse(direction, pt) &&
                               a->OnScroll(bar, direction, pt))
        return 1;
    // A point outside this control ends the wheel walk here, after the active child has had its
    // chance.
    if (!PtInRect(pt))
        return 0;
    if (OnControlScroll(bar, direction, pt))
        return 1;
    std::lock_guard lock(childrenLock_);
    for (MControl* c : children_)
        if (c->PtInRect(pt) && c->OnScroll(bar, direction, pt))
            return 1;
    return 0;
}

void MControl::SendKeyNotify(unsigned vk, unsigned modifiers) {
    // Notification code 14 carries the key and modifiers, and is sent only to controls with
    // keyNotify_ set.
    if (keyNotify_)
        SendMessageW(14, vk, static_cast<long>(modifiers));
}

int MControl::OnKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    MControl* c = this;
    // The walk descends through the first focused child at each level to the deepest focused
    // control. It returns 0 as soon as any control on the way is invisible or ignores the mouse.
    for (;;) {
        if (!c->visible_ || !c->mouseResponse_)
            return 0;
        MControl* focused = nullptr;
        {
            std::lock_guard lock(c->childrenLock_);
            for (MControl* child : c->children_) {
                if (child->focused_) {
                    focused = child;
                    break;
                }
            }
        }
        if (!focused)
            break;
        c = focused;
    }
    // A key taken by the active child sends no key notification. When this control or one of its
    // children handles the key, or when nothing does, the focused control sends one.
    if (c->active_ && c->active_->OnKeyDown(vk, repeat, modifiers))
        return 1;
    if (c->OnControlKeyDown(vk, repeat, modifiers)) {
        c->SendKeyNotify(vk, modifiers);
        return 1;
    }
    {
        std::lock_guard lock(c->childrenLock_);
        for (MControl* child : c->children_) {
            if (child->OnKeyDown(vk, repeat, modifiers)) {
                c->SendKeyNotify(vk, modifiers);
                return 1;
            }
        }
    }
    c->SendKeyNotify(vk, modifiers);
    return 0;
}

int MControl::OnTimer() {
    int r = OnControlTimer();
    std::lock_guard lock(childrenLock_);
    for (MControl* c : children_)
        if (c->runTimer_ && c->visible_ && c->OnTimer())
            r = 1;
    return r;
}

void MControl::Draw(HDC& hdc, CRect clip) {
    // Nothing is drawn when this control is hidden or lies outside the clip.
    if (!visible_ || CRect::Intersect(rect_, clip).IsRectEmpty())
        return;
    {
        std::lock_guard lock(areasLock_);
        // Areas overlapping this control are drawn first, so the control and then its sub-controls
        // paint on top of them.
        for (MControl* a : areas_)
            if (a->rect_.Intersects(rect_))
                a->Draw(hdc, clip);
    }
    DrawControl(hdc, clip);
    DrawSubControls(hdc, clip);
}

}  // namespace VKUI
