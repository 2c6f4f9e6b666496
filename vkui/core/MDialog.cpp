/*
 * Routes native window messages for MDialog to its virtual hooks and then to the PaintManager. It
 * also implements the dialog's sizing, window region, close and message-bubble helpers. Each
 * message first reaches the matching On* hook, then manager_.OnWindowMessage, and reaches the
 * MWindow default only if the manager returns 0. A WM_CLOSE that OnClose refuses, WM_ERASEBKGND
 * and WM_USERCLOSE return early and skip both. OnInitDialog binds the manager to the window before
 * InitUI creates controls. The manager's data is released when its paint window is destroyed and
 * again in the destructor.
 */
#include "vkui/core/MDialog.h"

#include "vkui/core/MControl.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
CPoint PointOf(LPARAM l) {
    // GET_X_LPARAM and GET_Y_LPARAM sign-extend, so points left of or above the client keep their
    // negative coordinates.
    return {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
}
}  // namespace

// Skinned dialogs are top-level windows the window manager manages (kept above their owner
// when they have one); they draw their own title area.
MDialog::MDialog() {
    SetWindowKind(WindowKind::Dialog);
}

MDialog::~MDialog() {
    DestroyOwnWindow();
    manager_.DestroyData();
}

long MDialog::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    unsigned flags = static_cast<unsigned>(wParam);
    switch (msg) {
        case WM_CREATE:
            OnCreate(reinterpret_cast<void*>(lParam));
            break;
        case WM_DESTROY:
            OnDestroy();
            break;
        case WM_SIZE:
            // The low and high words of lParam are the new client width and height.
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
        case WM_KEYDOWN:
            // Key downs are forwarded with a repeat count of 1 and no modifiers.
            OnKeyDown(flags, 1, 0);
            break;
        case WM_TIMER:
            OnTimer(wParam);
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(flags, PointOf(lParam));
            break;
        case WM_MOUSEWHEEL:
            // The low word of wParam holds the key-state flags, and the wheel delta is signed, for
            // example +120 for one notch away from the user. Win32 gives this message's point in
            // screen coordinates, unlike the button messages.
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
        case WM_ERASEBKGND:
            // Returning non-zero tells the system the background is handled, so nothing is filled
            // before the dialog paints itself.
            return 1;
        case WM_USERCLOSE:
            // The result code travels on in wParam; the manager never sees this message.
            return OnUserCloseWindow(wParam, lParam);
        default:
            break;
    }
    if (long r = manager_.OnWindowMessage(msg, wParam, lParam))
        return r;
    return MWindow::OnWindowMessage(msg, wParam, lParam);
}

int MDialog::PreTranslateMessage(MSG* msg) {
    return manager_.PreTranslateMessage(msg);
}

int MDialog::OnInitDialog() {
    // The manager must be bound to the window before InitUI, because the controls it creates are
    // registered with the manager.
    manager_.Init(hwnd_, this);
    client_ = GetClientRect();
    InitUI(client_);
    return 1;
}

void MDialog::OnDestroyMessage(HWND hwnd) {
    // The manager's data is dropped only when the destroyed window is its paint window.
    if (hwnd == manager_.GetPaintWnd())
        manager_.DestroyData();
    PostNcDestroy();
}

CPoint MDialog::GetAirBladderPoint(MControl* control, unsigned type) {
    if (!control)
        return {0, 0};
    CRect r = control->GetRect();
    // Type 1 anchors at the bottom centre, 2 at the bottom right, and any other type at the bottom
    // left. For a rect from 10 to 110 with bottom 40, type 1 gives client point (60, 40) before
    // conversion to the screen.
    int x = type == 1 ? r.left + r.Width() / 2 : type == 2 ? r.right : r.left;
    return ClientToScreen(CPoint(x, r.bottom));
}

int MDialog::SetAirBladderMsg(const CString& text, CPoint point, unsigned type) {
    // A zero coordinate, which is what GetAirBladderPoint returns for a null control, shows no
    // bubble.
    if (point.x == 0 || point.y == 0)
        return 0;
    if (!manager_.SetAirBladderMsg(text, point, type, 3))
        return 0;
    manager_.ShowAirBladder(1, 0);
    return 1;
}

void MDialog::OnMinimize() {
    ShowWindow(SW_MINIMIZE);
}

void MDialog::OnMaximize() {
    // Maximize toggles: a zoomed window is restored, any other window is maximised.
    ShowWindow(hwnd_ && Platform::Get().IsZoomed(hwnd_) ? SW_RESTORE : SW_MAXIMIZE);
}

void MDialog::InitUI(CRect) {}
void MDialog::UISize(CRect) {}
long MDialog::OnMessage(unsigned, unsigned, unsigned, long) {
    return 0;
}

long MDialog::OnUserCloseWindow(WPARAM wParam, LPARAM lParam) {
    // The close request is posted, so WM_CLOSE arrives after the current message finishes, still
    // carrying the result code.
    PostMessageW(WM_CLOSE, wParam, lParam);
    return 1;
}

int MDialog::OnCreate(void*) {
    ModifyStyle(~0xFF3BFFFFUL & 0xFFFFFFFFUL, 0x06000008UL);
    return 0;
}

int MDialog::OnSize(unsigned type, int, int) {
    // A minimised window is neither relaid out nor reshaped.
    if (type == SIZE_MINIMIZED)
        return 0;
    // A maximised window gets region size 0, which makes it rectangular again.
    SetupRegion(type == SIZE_MAXIMIZED ? 0 : round_);
    SetupBackTranslucent();
    client_ = GetClientRect();
    // UISize is skipped while the client is 1 pixel or smaller in either direction.
    if (client_.Width() > 1 && client_.Height() > 1)
        UISize(client_);
    InvalidateRect(nullptr, 0);
    return 0;
}

// A size of 0 or less (a maximised window) makes the window rectangular again.
void MDialog::SetupRegion(int size) {
    if (hwnd_)
        Platform::Get().SetWindowRoundRegion(hwnd_, size);
}

void MDialog::SetupBackTranslucent() {
    // The layered style is added only when alpha or the colour key differs from its default; it is
    // never removed here.
    if (alpha_ != 255 || colourKey_ != 0xFFFFFF)
        ModifyExStyle(0, WS_EX_LAYERED);
}

long MDialog::OnBaseMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    return OnMessage(id, code, wParam, lParam);
}

long MDialog::OnControlUpdate(CRect rect, int refresh, MControl* control) {
    return manager_.OnControlUpdate(rect, refresh, control);
}

void MDialog::SetMessage(const CString& text, CRect rect, int level) {
    // With a client 600 wide, bottom 400 and offset 0, the box is (200, 340, 400, 398).
    // messageOffset_ moves it vertically.
    if (rect.IsRectEmpty()) {
        CRect c = GetClientRect();
        int left = (c.Width() - 200) / 2;
        rect =
            CRect(left, c.bottom - 60 + messageOffset_, left + 200, c.bottom - 2 + messageOffset_);
    }
    manager_.SetMessage(text, rect, level);
}

}  // namespace VKUI
