// Message routing of the paint manager: mouse, wheel, keys, Tab traversal, activation.
#include <algorithm>

#include "vkui/core/MAirBladder.h"
#include "vkui/core/MControl.h"
#include "vkui/core/MShadow.h"
#include "vkui/core/PaintManager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
// Unpacks the client coordinates packed in a mouse message's lParam; the signed macros keep
// negative coordinates negative.
CPoint PointOf(LPARAM l) {
    return {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
}
}  // namespace

// Reduces the held modifiers to one code: Alt gives 18, else Shift gives 16, else 0, and Ctrl then
// ORs in 17. Shift with Ctrl yields 16|17 = 17, the same as Ctrl alone, and Alt with Ctrl yields
// 19.
unsigned PaintManager::ModifierCode() {
    Platform& p = Platform::Get();
    unsigned code = (p.GetKeyState(VK_MENU) & 0x8000)    ? 18
                    : (p.GetKeyState(VK_SHIFT) & 0x8000) ? 16
                                                         : 0;
    if (p.GetKeyState(VK_CONTROL) & 0x8000)
        code |= 17;
    return code;
}

// Routes one window message: the shadow is told first, then each control in order may consume it,
// and only messages no control took reach the manager's own handlers. Handler results are folded
// to 0 or 1; unlisted messages return 0.
long PaintManager::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    // The shadow follows its window: it sees the window's messages first.
    if (shadow_)
        shadow_->OnParentMessage(msg, wParam, lParam);
    {
        std::lock_guard lock(controlsLock_);
        // The first control returning nonzero ends routing with 0, so no later control and no
        // handler below sees the message. The controls lock is held across these calls.
        for (MControl* c : controls_)
            if (c->OnWindowMessage(msg, static_cast<unsigned>(wParam), lParam))
                return 0;
    }
    long r = 0;
    switch (msg) {
        case WM_PAINT:
            r = OnPaint();
            break;
        case WM_GETMINMAXINFO:
            r = OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
            break;
        case WM_CREATE:
        case WM_DESTROY:
        case WM_SIZE:
        case WM_CHAR:
        case WM_MOUSEHOVER:
            // Reported as handled without any work here.
            return 1;
        case WM_NCDESTROY:
            // Frees the manager's data on the last message the window receives.
            DestroyData();
            return 1;
        case WM_NCACTIVATE:
            r = OnNcActivate(static_cast<int>(wParam));
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            r = OnKeyDown(static_cast<unsigned>(wParam), lParam);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            r = OnKeyUp(static_cast<unsigned>(wParam), lParam);
            break;
        case WM_TIMER:
            // Timer messages always return 0, whatever OnTimer returns.
            OnTimer(wParam);
            return 0;
        case WM_MOUSEMOVE:
            r = OnMouseMove(static_cast<unsigned>(wParam), PointOf(lParam));
            break;
        case WM_MOUSELEAVE:
            r = OnMouseLeave();
            break;
        case WM_MOUSEWHEEL:
            // The wheel message carries screen coordinates; OnMouseWheel converts them to client
            // coordinates.
            r = OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointOf(lParam));
            break;
        case WM_LBUTTONDOWN:
            r = OnLButtonDown(static_cast<unsigned>(wParam), PointOf(lParam));
            break;
        case WM_LBUTTONUP:
            r = OnLButtonUp(static_cast<unsigned>(wParam), PointOf(lParam));
            break;
        case WM_LBUTTONDBLCLK:
            r = OnLButtonDblClk(static_cast<unsigned>(wParam), PointOf(lParam));
            break;
        case WM_RBUTTONDOWN:
            r = OnRButtonDown(static_cast<unsigned>(wParam), PointOf(lParam));
            break;
        case WM_RBUTTONUP:
            r = OnRButtonUp(static_cast<unsigned>(wParam), PointOf(lParam));
            break;
        case WM_RBUTTONDBLCLK:
            r = OnRButtonDblClk(static_cast<unsigned>(wParam), PointOf(lParam));
            break;
        default:
            return 0;
    }
    return r ? 1 : 0;
}

// Handles Tab before dispatch: plain Tab moves focus forward and Shift+Tab backward. Any other
// message, or Tab with another modifier, returns 0 and is left alone. Returns 1 only when focus
// actually changed.
int PaintManager::PreTranslateMessage(MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) ||
        msg->wParam != VK_TAB)
        return 0;
    unsigned code = ModifierCode();
    // Only codes 0 and 16 choose a control; the check below drops every other code.
    MControl* next = code == 0    ? GetNextFocusableControl()
                     : code == 16 ? GetPrevFocusableControl()
                                  : nullptr;
    if (code != 0 && code != 16)
        return 0;
    // Also covers the case where nothing is focusable and nothing is focused, since both sides are
    // then null.
    if (next == focus_)
        return 0;
    // The focus mark is shown only for keyboard focus; mouse presses clear it again.
    focusVisible_ = next != nullptr;
    MControl* old = focus_;
    SetFocusControl(next);
    // The mark appears or moves: the controls that lose and gain it repaint.
    if (old)
        old->UpdateControl(1, 0);
    if (next)
        next->UpdateControl(1, 0);
    return 1;
}

// Starts leave tracking once per stay in the window and forwards the move to the hovered control
// while the pointer stays on it. Otherwise it hit-tests all controls again to pick a new hovered
// one.
long PaintManager::OnMouseMove(unsigned flags, CPoint pt) {
    if (!tracking_) {
        // Asks for a leave notice; OnMouseLeave clears tracking_, so the next move asks again.
        Platform::Get().TrackMouseLeave(hwnd_);
        tracking_ = 1;
    }
    // No system drag on Linux: an armed drag only remembers where the pointer is.
    if (dragArmed_ && (flags & MK_LBUTTON))
        lastDragPoint_ = pt;
    // Fast path: the hovered control still contains the pointer and accepts it, so no other
    // control is asked.
    if (hover_ && hover_->PtInRect(pt) && hover_->OnCheckMouseResponse(flags, pt) && tracking_) {
        hover_->OnMouseMove(flags, pt);
        return 1;
    }
    // The pointer left the hovered control, or that control refused it, so any shown tooltip is
    // cleared.
    if (!tooltipText_.empty())
        ClearTooltip();
    if (leftPressed_) {
        // The pressed control keeps the mouse even outside its rect, as with a captured
        // pointer: a dragged thumb or slider follows the pointer past its track's end.
        if (hover_)
            hover_->OnMouseMove(flags, pt);
        return 1;
    }
    if (!tracking_) {
        hover_ = nullptr;
        return 1;
    }
    // The pointer is over no control yet: the arrow, unless a control it reaches now asks
    // for its own cursor (a field's I-beam must not linger over the rest of the window).
    Platform::Get().SetCursor(CursorShape::Arrow);
    MControl* newHover = nullptr;
    {
        std::lock_guard lock(controlsLock_);
        for (MControl* c : controls_) {
            // Every control sees the move, so a control the pointer has left can drop its hot
            // state. The last control in list order that contains the point and responds becomes
            // hovered, so a later control wins over an earlier overlapping one.
            c->OnMouseMove(flags, pt);
            if (c->PtInRect(pt) && c->GetRresponse())
                newHover = c;
        }
    }
    hover_ = newHover;
    return 1;
}

// hover_ is cleared before the control is told, and (-1,-1) lies left of and above the client
// area, so the control treats the move as a leave. A pressed control keeps hover_ until the button
// comes up.
long PaintManager::OnMouseLeave() {
    ClearTooltip();
    tracking_ = 0;
    if (!leftPressed_ && hover_) {
        MControl* h = hover_;
        hover_ = nullptr;
        h->OnMouseMove(0, CPoint(-1, -1));
    }
    return 0;
}

// Records the activation state. On deactivation it ends any press or hover so that no control
// stays pressed or hot. It then repaints the whole window in either state.
long PaintManager::OnNcActivate(int active) {
    active_ = active;
    if (!active) {
        tracking_ = 0;
        if (captured_)
            ReleaseCapture();
        leftDblClk_ = 0;
        if (MControl* h = hover_) {
            // A pressed control is released with a button-up at (-1,-1), outside the client area;
            // any other control gets a move there, as on leave.
            if (leftPressed_ || h->IsPressed())
                h->OnLButtonUp(0, CPoint(-1, -1));
            else
                h->OnMouseMove(0, CPoint(-1, -1));
        }
        leftPressed_ = 0;
        hover_ = nullptr;
    }
    InvalidateRect(nullptr, 1);
    return 0;
}

// Moves focus to the clicked control, arms a drag for drag-and-drop controls and captures the
// pointer for the press. A click that no control takes falls through to window dragging when
// wndDrag_ is set. Always returns 1.
long PaintManager::OnLButtonDown(unsigned flags, CPoint pt) {
    leftDblClk_ = 0;
    focusVisible_ = false;
    // The user moved on: the bubble tip goes (it never took the focus it would lose).
    if (bubble_ && bubble_->GetMode() != 5 && bubble_->IsShown())
        bubble_->ShowBubble(false);
    // A click anywhere but on the focused control unfocuses it. focus_ is cleared before the
    // control hears of it, so its handler sees no focused control.
    if (focus_ && focus_ != hover_) {
        MControl* old = focus_;
        focus_ = nullptr;
        old->SetControlFocus(0);
    }
    MControl* h = hover_;
    if (h && h->IsVisible() && h->GetRresponse() && h->PtInRect(pt) &&
        h->OnCheckMouseResponse(flags, pt)) {
        // Only an enabled drag-and-drop control arms a drag; the bitmap it returns is held in
        // dragBitmap_ and replaces any earlier one.
        if (h->IsDragDrop() && h->IsEnabled()) {
            dragArmed_ = 1;
            lastDragPoint_ = pt;
            HBITMAP bmp = h->GetControlDropBitmap();
            dragBitmap_.reset(bmp);
        }
        // leftPressed_ is set before the control's handler runs, so moves made during the press
        // stay with this control even outside its rect.
        leftPressed_ = 1;
        SetFocusControl(h);
        int handled = h->OnLButtonDown(flags, pt);
        // Capture is taken only if the control is still hovered and still accepts the point after
        // its handler runs, since the handler may have changed either.
        if (!captured_ && hover_ == h && h->OnCheckMouseResponse(flags, pt)) {
            SetCapture();
            return 1;
        }
        if (handled)
            return 1;
    }
    // Sending a caption hit lets the system move the window as if its title bar were dragged.
    if (wndDrag_) {
        ReleaseCapture();
        Platform::Get().SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    }
    return 1;
}

// Mirrors OnLButtonDown for the right button, without drag arming, bubble handling or window
// dragging. Always returns 1.
long PaintManager::OnRButtonDown(unsigned flags, CPoint pt) {
    focusVisible_ = false;
    if (focus_ && focus_ != hover_) {
        MControl* old = focus_;
        focus_ = nullptr;
        old->SetControlFocus(0);
    }
    MControl* h = hover_;
    if (h && h->IsVisible() && h->GetRresponse() && h->PtInRect(pt) &&
        h->OnCheckMouseResponse(flags, pt)) {
        rightPressed_ = 1;
        SetFocusControl(h);
        int handled = h->OnRButtonDown(flags, pt);
        if (!captured_ && hover_ == h && h->OnCheckMouseResponse(flags, pt)) {
            SetCapture();
            return 1;
        }
        if (handled)
            return 1;
    }
    return 1;
}

// Ends the press and any armed drag, then gives the button-up to the hovered control.
long PaintManager::OnLButtonUp(unsigned flags, CPoint pt) {
    if (captured_)
        ReleaseCapture();
    leftPressed_ = 0;
    dragArmed_ = 0;
    if (MControl* h = hover_; h && h->IsVisible() && h->GetRresponse()) {
        // The rect is read before the handler, which may move or resize the control. If the
        // release lies outside where the control was, hover_ is cleared so the next move hit-tests
        // again. For example, a thumb dragged past its track and released there loses hover.
        CRect before = h->GetRect();
        h->OnLButtonUp(flags, pt);
        if (hover_ == h && !before.PtInRect(pt))
            hover_ = nullptr;
    }
    leftDblClk_ = 0;
    return 1;
}

// Works like OnLButtonUp for the right button; no drag state is involved.
long PaintManager::OnRButtonUp(unsigned flags, CPoint pt) {
    if (captured_)
        ReleaseCapture();
    rightPressed_ = 0;
    if (MControl* h = hover_; h && h->IsVisible() && h->GetRresponse()) {
        CRect before = h->GetRect();
        h->OnRButtonUp(flags, pt);
        if (hover_ == h && !before.PtInRect(pt))
            hover_ = nullptr;
    }
    rightDblClk_ = 0;
    return 1;
}

// Flags a double click and passes it to the hovered control. Unlike the button-up handler, this
// hover test uses the control's rect after its handler has run.
long PaintManager::OnLButtonDblClk(unsigned flags, CPoint pt) {
    leftDblClk_ = 1;
    if (MControl* h = hover_; h && h->IsVisible() && h->GetRresponse()) {
        h->OnLButtonDblClk(flags, pt);
        if (hover_ == h && !h->GetRect().PtInRect(pt))
            hover_ = nullptr;
    }
    return 1;
}

long PaintManager::OnRButtonDblClk(unsigned flags, CPoint pt) {
    rightDblClk_ = 1;
    if (MControl* h = hover_; h && h->IsVisible() && h->GetRresponse()) {
        h->OnRButtonDblClk(flags, pt);
        if (hover_ == h && !h->GetRect().PtInRect(pt))
            hover_ = nullptr;
    }
    return 1;
}

// Turns the wheel delta into whole notches. Each notch goes to the hovered control first, then to
// the first control in list order that scrolls. Example: delta -240 gives n = -2, direction 1 and
// two notches; a delta smaller than 120 in size gives n = 0 and returns 0.
long PaintManager::OnMouseWheel(unsigned, int delta, CPoint screenPt) {
    CPoint pt = Platform::Get().ScreenToClient(hwnd_, screenPt);
    int n = delta / 120;
    unsigned direction = n <= 0 ? 1 : 0;
    long result = 0;
    for (int i = 0; i < std::abs(n); ++i) {
        if (hover_ && hover_->OnScroll(1, direction, pt)) {
            result = 1;
            continue;
        }
        // The controls lock is taken for a notch only when the hovered control declined it.
        std::lock_guard lock(controlsLock_);
        for (MControl* c : controls_) {
            if (c->OnScroll(1, direction, pt)) {
                result = 1;
                break;
            }
        }
    }
    return result;
}

// Offers a key to the focused control, then to the hovered one, then to every other control in
// order, and stops at the first that takes it. Always returns 1.
long PaintManager::OnKeyDown(unsigned vk, LPARAM) {
    unsigned modifiers = ModifierCode();
    // The focused control comes first: typing into a field must not reach a control that
    // merely lies under the pointer (its hot key, or a button's Space).
    // A control is offered a key once: the focus control's top-level ancestor would only
    // hand it to the focus control again.
    MControl* offered = focus_ ? TopLevelOf(focus_) : nullptr;
    if (focus_ && focus_->OnKeyDown(vk, 1, modifiers))
        return 1;
    if (hover_ && hover_ != offered && hover_->OnKeyDown(vk, 1, modifiers))
        return 1;
    std::lock_guard lock(controlsLock_);
    // Skips the focus control's top-level ancestor and the hovered control, since both were
    // already asked.
    for (MControl* c : controls_)
        if (c != offered && c != hover_ && c->OnKeyDown(vk, 1, modifiers))
            break;
    return 1;
}

// Only positive configured sizes override the system's values; a maximum also sets the size a
// maximized window takes. Returns 0 only for a null pointer.
long PaintManager::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info)
        return 0;
    if (minSize_.cx > 0)
        info->ptMinTrackSize.x = minSize_.cx;
    if (minSize_.cy > 0)
        info->ptMinTrackSize.y = minSize_.cy;
    if (maxSize_.cx > 0)
        info->ptMaxTrackSize.x = info->ptMaxSize.x = maxSize_.cx;
    if (maxSize_.cy > 0)
        info->ptMaxTrackSize.y = info->ptMaxSize.y = maxSize_.cy;
    return 1;
}

}  // namespace VKUI
