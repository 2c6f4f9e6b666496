/*
 * Implements a popup window that hands raw window messages to overridable handlers. Any message
 * the switch does not answer early then goes to the paint manager, and to the MWindow base unless
 * the manager returns nonzero. OnInitDialog binds the manager to the window and builds the UI, so
 * it must run before the manager is used. Losing activation posts WM_CLOSE, which is how a click
 * elsewhere closes the popup. Child notifications climb to the parent object through
 * SendMessageToParent.
 */
#include "vkui/core/MPopupWnd.h"

#include "vkui/core/MControl.h"
#include "vkui/core/MDialog.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
// GET_X_LPARAM and GET_Y_LPARAM sign-extend each 16-bit half, so points left of or above the
// window keep negative coordinates; LOWORD and HIWORD would turn them into large positive values.
CPoint PointOf(LPARAM l) {
    return {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
}
}  // namespace

// Menus and drop-down lists: placed exactly, not managed, and closed by a click elsewhere.
MPopupWnd::MPopupWnd() {
    SetWindowKind(WindowKind::Popup);
}

MPopupWnd::~MPopupWnd() {
    // The native window is destroyed before the manager's data is released; DestroyData also runs
    // from OnDestroyMessage when the paint window dies.
    DestroyOwnWindow();
    manager_.DestroyData();
}

long MPopupWnd::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    // For mouse messages wParam carries the key-state flags; the same value is passed to OnSize as
    // the size type.
    unsigned flags = static_cast<unsigned>(wParam);
    switch (msg) {
        case WM_CREATE:
            OnCreate(reinterpret_cast<void*>(lParam));
            break;
        case WM_DESTROY:
            OnDestroy();
            break;
        case WM_SIZE:
            OnSize(flags, LOWORD(lParam), HIWORD(lParam));
            break;
        case WM_PAINT:
            OnPaint();
            break;
        case WM_CLOSE:
            // OnClose answers whether the window may close: 0 keeps it (the main window
            // hides itself instead when the window manager asks it to close).
            if (!OnClose())
                return 0;
            break;
        case WM_WINDOWPOSCHANGING:
            OnWindowPosChanging(reinterpret_cast<void*>(lParam));
            break;
        case WM_WINDOWPOSCHANGED:
            OnWindowPosChanged(reinterpret_cast<void*>(lParam));
            break;
        case WM_NCACTIVATE:
            OnNcActivate(static_cast<int>(wParam));
            break;
        case WM_TIMER:
            OnTimer(wParam);
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(flags, PointOf(lParam));
            break;
        case WM_MOUSEWHEEL:
            OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointOf(lParam));
            break;
        case WM_LBUTTONDOWN:
            OnLButtonDown(flags, PointOf(lParam));
            break;
        case WM_LBUTTONUP:
            OnLButtonUp(flags, PointOf(lParam));
            break;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(flags, PointOf(lParam));
            break;
        case WM_RBUTTONDOWN:
            OnRButtonDown(flags, PointOf(lParam));
            break;
        case WM_RBUTTONUP:
            OnRButtonUp(flags, PointOf(lParam));
            break;
        case WM_RBUTTONDBLCLK:
            OnRButtonDblClk(flags, PointOf(lParam));
            break;
        case WM_MOUSEHOVER:
            OnMouseHover(flags, PointOf(lParam));
            break;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            break;
        case WM_NCDESTROY:
            PostNcDestroy();
            break;
        case WM_ERASEBKGND:
            // Nonzero tells the system the background is already erased, so no erase fill happens
            // before OnPaint draws.
            return 1;
        case WM_USERCLOSE:
            // WM_USERCLOSE becomes a posted WM_CLOSE, so the actual close runs later through the
            // WM_CLOSE case and OnClose.
            return OnUserCloseWindow(wParam, lParam);
        default:
            break;
    }
    // A nonzero answer from the paint manager is final; otherwise the MWindow base gets the
    // message.
    if (long r = manager_.OnWindowMessage(msg, wParam, lParam))
        return r;
    return MWindow::OnWindowMessage(msg, wParam, lParam);
}

int MPopupWnd::OnInitDialog() {
    // Binds the manager to this window, with this object as owner, before InitUI creates controls
    // through it; window dragging is switched off for popups.
    manager_.Init(hwnd_, this);
    manager_.EnableWndDrag(0);
    InitUI(GetClientRect());
    return 1;
}

void MPopupWnd::OnDestroyMessage(HWND hwnd) {
    // The manager's data is freed only when its own paint window is destroyed; the destruction of
    // any other window is ignored.
    if (hwnd == manager_.GetPaintWnd())
        manager_.DestroyData();
}

long MPopupWnd::OnUserCloseWindow(WPARAM wParam, LPARAM lParam) {
    // The message is posted rather than sent, so the close happens after the current message
    // returns; 1 marks WM_USERCLOSE handled.
    PostMessageW(WM_CLOSE, wParam, lParam);
    return 1;
}

void MPopupWnd::CloseWindow() {
    PostMessageW(WM_CLOSE, 0, 0);
}

int MPopupWnd::OnCreate(void*) {
    ModifyStyle(0x00C40000UL, 0x06000008UL);
    ModifyExStyle(~0UL, WS_EX_TOOLWINDOW);
    return 0;
}

int MPopupWnd::OnSize(unsigned, int, int) {
    // The size parameters are ignored: layout is redone from the current client rect, then the
    // whole client area is invalidated.
    UISize(GetClientRect());
    InvalidateRect(nullptr, 0);
    return 0;
}

int MPopupWnd::OnNcActivate(int active) {
    // Losing activation, for example through a click on another window, posts WM_CLOSE; this is
    // what closes menus and drop-downs on an outside click.
    if (!active)
        PostMessageW(WM_CLOSE, 0, 0);
    return 0;
}

int MPopupWnd::OnWindowPosChanged(void*) {
    // Sends WM_MOVE and WM_SIZE itself from the window rect after every position change, so OnSize
    // and the manager see each move and resize, always with SIZE_RESTORED. Example: a rect
    // (100,50)-(300,250) sends WM_MOVE (100,50) and WM_SIZE 200 x 200.
    CRect r = GetWindowRect();
    SendMessageW(WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    SendMessageW(WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.Width(), r.Height()));
    return 1;
}

long MPopupWnd::SendMessageToParent(unsigned code, unsigned wParam, long lParam) {
    // The most specific parent type is tried first. Dialogs, popups and controls get OnMessage
    // with id 0, and any other object gets OnBaseMessage; the sender's own id is never passed.
    if (!parentObject_)
        return 0;
    if (auto* dlg = dynamic_cast<MDialog*>(parentObject_))
        return dlg->OnMessage(0, code, wParam, lParam);
    if (auto* popup = dynamic_cast<MPopupWnd*>(parentObject_))
        return popup->OnMessage(0, code, wParam, lParam);
    if (auto* control = dynamic_cast<MControl*>(parentObject_))
        return control->OnMessage(0, code, wParam, lParam);
    return parentObject_->OnBaseMessage(0, code, wParam, lParam);
}

}  // namespace VKUI
