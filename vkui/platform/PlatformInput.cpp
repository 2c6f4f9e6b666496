// Input state and the translation of raw pointer and key input into window messages.
#include <cstdlib>

#include "vkui/platform/Platform.h"

namespace VKUI {

// ---- Input ----------------------------------------------------------------------------------

HWND Platform::SetCapture(HWND hwnd) {
    // Serialised with the backend and other threads through mutex_, which is recursive, so a
    // backend hook may call back into the platform.
    std::lock_guard lock(mutex_);
    HWND previous = capture_;
    // An unknown handle leaves the capture as it was, but the previous holder is returned either
    // way.
    if (!Find(hwnd))
        return previous;
    capture_ = hwnd;
    NativeSetCapture(hwnd);
    return previous;
}

bool Platform::ReleaseCapture() {
    std::lock_guard lock(mutex_);
    // Releasing with no capture held does not reach the backend; the result is true in every case.
    if (!capture_)
        return true;
    capture_ = nullptr;
    NativeReleaseCapture();
    return true;
}

void Platform::TrackMouseLeave(HWND hwnd) {
    std::lock_guard lock(mutex_);
    if (Window* w = Find(hwnd))
        w->trackLeave = true;
}

HWND Platform::SetFocus(HWND hwnd) {
    // focus_ is read before Activate replaces it, so the caller gets the window that held the
    // focus before; an unknown handle returns null and changes nothing.
    HWND previous = focus_;
    if (!IsWindow(hwnd))
        return nullptr;
    Activate(hwnd);
    return previous;
}

void Platform::Activate(HWND hwnd, bool native) {
    HWND old;
    {
        std::lock_guard lock(mutex_);
        // Focus and activation always move together here, since both fields take hwnd. A window
        // that is already active returns early, so no repeated activation messages are sent.
        if (active_ == hwnd)
            return;
        old = active_;
        active_ = focus_ = hwnd;
    }
    // The old window is told first (lost focus, non-client deactivation, deactivation), with the
    // lock released so window procedures run without holding mutex_.
    if (old && IsWindow(old)) {
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        SendMessageW(old, WM_NCACTIVATE, 0, 0);
        SendMessageW(old, WM_ACTIVATE, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    // A handler of the old window may have destroyed hwnd or activated another window; then hwnd
    // gets no activation messages.
    if (!IsWindow(hwnd) || active_ != hwnd)
        return;
    if (native) {
        std::lock_guard lock(mutex_);
        if (Window* w = Find(hwnd))
            NativeSetFocus(hwnd, *w);
    }
    // The new window receives the mirror sequence: WM_NCACTIVATE, WM_ACTIVATE with the previous
    // window in lParam, then WM_SETFOCUS with it in wParam.
    SendMessageW(hwnd, WM_NCACTIVATE, 1, 0);
    SendMessageW(hwnd, WM_ACTIVATE, 1, reinterpret_cast<LPARAM>(old));
    SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

short Platform::GetKeyState(unsigned vk) const {
    std::lock_guard lock(mutex_);
    // Codes of 256 and above are never down; only the down bit is reported, never a toggle bit.
    return vk < 256 && keys_[vk] ? static_cast<short>(0x8000) : 0;
}

void Platform::SetCursor(CursorShape shape) {
    std::lock_guard lock(mutex_);
    if (cursorShape_ == shape)
        return;
    cursorShape_ = shape;
    NativeSetCursor(shape);
}

WPARAM Platform::MouseKeys() const {
    // Builds the key flags of mouse messages from keys_: left button with Ctrl held gives
    // MK_LBUTTON | MK_CONTROL. Alt has no flag.
    WPARAM k = 0;
    if (keys_[VK_LBUTTON])
        k |= MK_LBUTTON;
    if (keys_[VK_RBUTTON])
        k |= MK_RBUTTON;
    if (keys_[VK_MBUTTON])
        k |= MK_MBUTTON;
    if (keys_[VK_SHIFT])
        k |= MK_SHIFT;
    if (keys_[VK_CONTROL])
        k |= MK_CONTROL;
    return k;
}

void Platform::SendMouse(HWND hwnd, unsigned msg, WPARAM keys, CPoint screen) {
    // Mouse messages are posted, not sent, so they keep arrival order with other input; lParam
    // packs the client coordinates, x in the low word.
    CPoint c = ScreenToClient(hwnd, screen);
    PostMessageW(hwnd, msg, keys, MAKELPARAM(c.x, c.y));
}

void Platform::InputPointerMotion(CPoint screen) {
    HWND target, leaveFrom = nullptr;
    {
        std::lock_guard lock(mutex_);
        cursor_ = screen;
        // While a window holds the capture it gets every move, even outside its area; otherwise
        // the window under the pointer does.
        target = capture_ ? capture_ : WindowAt(screen);
        // A leave is posted only when the window armed it with TrackMouseLeave, and the arming is
        // used up, so each TrackMouseLeave yields at most one WM_MOUSELEAVE.
        if (hover_ && hover_ != target) {
            if (Window* w = Find(hover_); w && w->trackLeave) {
                w->trackLeave = false;
                leaveFrom = hover_;
            }
        }
        hover_ = target;
    }
    // The leave is posted before the move to the new window, so handlers see leave, then move.
    if (leaveFrom)
        PostMessageW(leaveFrom, WM_MOUSELEAVE, 0, 0);
    // A disabled window gets no WM_MOUSEMOVE, though hover_ still follows it.
    if (target && IsWindowEnabled(target))
        SendMouse(target, WM_MOUSEMOVE, MouseKeys(), screen);
}

void Platform::InputPointerLeave(HWND hwnd) {
    std::lock_guard lock(mutex_);
    // The captured window keeps the pointer, so a native leave for it is ignored and its leave
    // stays armed.
    if (capture_ == hwnd)
        return;
    if (hover_ == hwnd)
        hover_ = nullptr;
    if (Window* w = Find(hwnd); w && w->trackLeave) {
        w->trackLeave = false;
        queue_.push_back({hwnd, WM_MOUSELEAVE, 0, 0});
    }
}

void Platform::InputButton(int button, bool down, CPoint screen) {
    // Indexed by the backend's button number (1 left, 2 middle, 3 right); index 0 is unused.
    static const unsigned kVk[4] = {0, VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
    if (button < 1 || button > 3)
        return;
    // The target first sees a move to the press position, so its last known pointer position
    // matches the button message.
    InputPointerMotion(screen);
    HWND target;
    {
        std::lock_guard lock(mutex_);
        keys_[kVk[button]] = down;
        target = capture_ ? capture_ : WindowAt(screen);
    }
    if (!target) {
        // A press outside every window of ours deactivates the active one.
        if (down && active_) {
            // The old window gets only WM_NCACTIVATE, not the kill-focus and deactivation messages
            // Activate sends. A release outside every window is not delivered.
            HWND old = active_;
            {
                std::lock_guard lock(mutex_);
                active_ = focus_ = nullptr;
            }
            SendMessageW(old, WM_NCACTIVATE, 0, 0);
        }
        return;
    }
    // A disabled target gets neither press nor release, though keys_ already records the button.
    if (!IsWindowEnabled(target))
        return;
    WPARAM keys = MouseKeys();
    // Releases never become double clicks and leave the double-click state alone.
    if (!down) {
        unsigned msg = button == 1   ? unsigned{WM_LBUTTONUP}
                       : button == 3 ? unsigned{WM_RBUTTONUP}
                                     : unsigned{WM_MBUTTONUP};
        SendMouse(target, msg, keys, screen);
        return;
    }
    // While some window holds the capture (an open menu), a press does not move activation or
    // focus.
    if (!capture_)
        Activate(target);
    bool dbl = false;
    {
        std::lock_guard lock(mutex_);
        std::int64_t now = NowMs();
        const Window* w = Find(target);
        // A double click needs: the window accepts them, not the middle button, the previous press
        // was not itself a double, same button and window, within 500 ms and 2 pixels each way.
        // Example: left presses at (100,100) then (102,99) 300 ms later give WM_LBUTTONDBLCLK; a
        // third press 200 ms on is a plain WM_LBUTTONDOWN.
        dbl = w && w->doubleClicks && button != 2 && !lastWasDouble_ && button == lastButton_ &&
              target == lastPressWnd_ && now - lastPressMs_ <= GetDoubleClickTime() &&
              std::abs(screen.x - lastPressAt_.x) <= 2 && std::abs(screen.y - lastPressAt_.y) <= 2;
        // Every press records its state, so a triple click starts a new pair on its third press.
        lastWasDouble_ = dbl;
        lastButton_ = button;
        lastPressMs_ = now;
        lastPressAt_ = screen;
        lastPressWnd_ = target;
    }
    unsigned msg;
    if (button == 1)
        msg = dbl ? unsigned{WM_LBUTTONDBLCLK} : unsigned{WM_LBUTTONDOWN};
    else if (button == 3)
        msg = dbl ? unsigned{WM_RBUTTONDBLCLK} : unsigned{WM_RBUTTONDOWN};
    else
        msg = WM_MBUTTONDOWN;
    SendMouse(target, msg, keys, screen);
}

void Platform::InputWheel(int delta, CPoint screen) {
    HWND target;
    {
        std::lock_guard lock(mutex_);
        cursor_ = screen;
        target = capture_ ? capture_ : WindowAt(screen);
    }
    if (!target || !IsWindowEnabled(target))
        return;
    // Key flags in the low word, the delta as 16 bits in the high word: -120 is stored as 0xFF88
    // and reads back as -120 as a signed short. lParam holds screen coordinates, unlike other
    // mouse messages.
    WPARAM w = (MouseKeys() & 0xFFFF) | (static_cast<WPARAM>(delta & 0xFFFF) << 16);
    PostMessageW(target, WM_MOUSEWHEEL, w, MAKELPARAM(screen.x, screen.y));
}

void Platform::InputKey(unsigned vk, bool down, char32_t ch) {
    // Codes outside 1..255 are dropped before touching keys_, whose range is 0..255.
    if (vk == 0 || vk > 255)
        return;
    HWND target;
    bool alt;
    {
        std::lock_guard lock(mutex_);
        keys_[vk] = down;
        // The generic Shift, Ctrl and Alt codes stay down while either side is down. Example: left
        // Shift down, right Shift down, left Shift up leaves VK_SHIFT down.
        auto merge = [&](unsigned generic, unsigned l, unsigned r) {
            if (vk == l || vk == r || vk == generic)
                keys_[generic] = keys_[l] || keys_[r] || (vk == generic && down);
        };
        merge(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
        merge(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
        merge(VK_MENU, VK_LMENU, VK_RMENU);
        target = focus_;
        alt = keys_[VK_MENU];
    }
    if (!target || !IsWindowEnabled(target))
        return;
    // With Alt down keys become system keys; Alt's own press is WM_SYSKEYDOWN, its release
    // WM_KEYUP because the merge has already cleared VK_MENU.
    unsigned msg = down ? (alt ? unsigned{WM_SYSKEYDOWN} : unsigned{WM_KEYDOWN})
                        : (alt ? unsigned{WM_SYSKEYUP} : unsigned{WM_KEYUP});
    // A press carries repeat count 1; a release also sets the previous-state and transition bits.
    LPARAM l = down ? 1 : static_cast<LPARAM>(0xC0000001UL);
    PostMessageW(target, msg, vk, l);
    // The character follows the key message only for a plain press, so Alt and Ctrl shortcuts type
    // no text.
    if (down && ch && !alt && !(GetKeyState(VK_CONTROL) & 0x8000))
        PostMessageW(target, WM_CHAR, static_cast<WPARAM>(ch), 1);
}

void Platform::InputText(const std::u32string& text) {
    HWND target;
    {
        std::lock_guard lock(mutex_);
        target = focus_;
    }
    if (!target || !IsWindowEnabled(target))
        return;
    // Control characters other than backspace, tab, return and escape are dropped, as is DEL; each
    // remaining code point is one WM_CHAR.
    for (char32_t c : text)
        if ((c >= 0x20 && c != 0x7F) || c == U'\b' || c == U'\t' || c == U'\r' || c == 0x1B)
            PostMessageW(target, WM_CHAR, static_cast<WPARAM>(c), 1);
}

void Platform::InputFocusIn(HWND hwnd) {
    {
        std::lock_guard lock(mutex_);
        const Window* w = Find(hwnd);
        // Unknown, hidden or already active windows ignore the window system's focus.
        if (!w || !w->visible || active_ == hwnd)
            return;
        // Popups and tooltips follow the program's own activation, never the window system's.
        if (w->kind == WindowKind::Tooltip)
            return;
    }
    Activate(hwnd, false);
}

void Platform::InputFocusOut(HWND hwnd) {
    {
        std::lock_guard lock(mutex_);
        // A focus-out for a window that is not the active one is ignored.
        if (active_ != hwnd)
            return;
        active_ = focus_ = nullptr;
        // Keys held when the focus left are released elsewhere: forget them, or Alt (from
        // Alt+Tab) would stay down in our key state.
        std::fill(std::begin(keys_), std::end(keys_), false);
    }
    // Only WM_NCACTIVATE is sent, no kill-focus or deactivation message.
    SendMessageW(hwnd, WM_NCACTIVATE, 0, 0);
}

void Platform::InputWindowState(HWND hwnd, bool iconic) {
    CRect r;
    {
        std::lock_guard lock(mutex_);
        Window* w = Find(hwnd);
        // An unchanged state, or a restore of a hidden window, does nothing.
        if (!w || w->iconic == iconic || (!iconic && !w->visible))
            return;
        w->iconic = iconic;
        r = w->rect;
        // A restore replaces any pending region with the whole client area.
        if (!iconic)
            w->update = {CRect(0, 0, r.Width(), r.Height())};
    }
    SendMessageW(hwnd, WM_SIZE, iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
                 MAKELPARAM(r.Width(), r.Height()));
    // Wakes the loop so the new paint is picked up.
    Wake();
}

void Platform::InputConfigure(HWND hwnd, const CRect& screen) {
    bool moved, resized;
    {
        std::lock_guard lock(mutex_);
        Window* w = Find(hwnd);
        // An empty rectangle is ignored, so the window never collapses to zero size.
        if (!w || screen.IsRectEmpty())
            return;
        moved = w->rect.TopLeft() != screen.TopLeft();
        resized = w->rect.Width() != screen.Width() || w->rect.Height() != screen.Height();
        if (!moved && !resized)
            return;
        w->rect = screen;
        // A resize replaces the pending region with the whole new client area.
        if (resized)
            w->update = {CRect(0, 0, screen.Width(), screen.Height())};
    }
    // WM_MOVE precedes WM_SIZE and carries the screen position of the window.
    if (moved)
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(screen.left, screen.top));
    if (resized)
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(screen.Width(), screen.Height()));
}

}  // namespace VKUI
