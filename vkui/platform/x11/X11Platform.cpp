// Xlib windows for the toolkit.
//
// Every window is created with a 32-bit ARGB visual when the server offers one (so layered
// windows keep per-pixel alpha), else with the default visual. Skinned windows (WindowKind
// Normal and Dialog) are managed by the window manager: they carry their class, process id,
// UTF-8 title, icon, window type, transient-for (dialogs) and "no decorations" hints, and the
// manager's close requests, focus changes and iconify/restore come back as window messages.
// Menus, drop-down lists and tooltips are override-redirect; an open menu holds the pointer
// so that a click anywhere else closes it.
//
// Coordinates: the platform base works in logical pixels; this backend converts to device
// pixels (Scale()) at every Xlib call and back for every event.
//
// The event wait polls the X connection, a self-pipe (Wake, any thread) and the watched
// descriptors together (PollSources). Text input goes through an X input method when one
// opens (dead keys and compose sequences always; a server such as a Chinese input method
// when XMODIFIERS names one) while the focused control wants text (SetImeEnabled).
#include "vkui/platform/x11/X11Platform.h"

#include "vkui/core/TextUtil.h"
#include "vkui/platform/Platform.h"
#include "vkui/platform/x11/KeyMap.h"
#include "vkui/platform/x11/X11Clipboard.h"
#include "vkui/platform/x11/X11InputMethod.h"
#include "vkui/platform/x11/X11Screens.h"
#include "vkui/platform/x11/X11Shape.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

// X.h names a constant CursorShape; the toolkit's enum of the same name wins here.
#undef CursorShape

namespace VKUI {

namespace {

// Installed for the whole connection in the constructor. Xlib's default handler prints and exits
// on any protocol error, such as a request for a window that was destroyed meanwhile; returning 0
// discards the error.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// One wchar_t per code point, element by element, with no surrogate pairing; used for clipboard
// text coming back from X11Clipboard.
std::wstring U32ToWide(const std::u32string& s) {
    return std::wstring(s.begin(), s.end());
}

// The X resource Xft.dpi, 0 when not set.
double XftDpi(Display* dpy) {
    // The RESOURCE_MANAGER string as Xlib loaded it when the connection opened; null when no
    // resources were set, which gives the same 0 as a missing Xft.dpi.
    const char* resources = XResourceManagerString(dpy);
    if (!resources)
        return 0;
    // Must run before any Xrm database call; calling it again on later lookups does no harm.
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    double dpi = 0;
    char* type = nullptr;
    XrmValue value;
    // A resource line "Xft.dpi: 144" yields 144 through atof; text that is not a number yields 0,
    // the same as unset.
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = std::atof(value.addr);
    // value.addr points into the database, so the number is converted before the database is
    // destroyed here.
    XrmDestroyDatabase(db);
    return dpi;
}

// Each X window belongs to one HWND of the base through byXid_. NativeWait reads X events, and
// Handle turns them into the base's Input* calls in logical pixels.
class X11Platform final : public Platform {
public:
    // The visual, depth and colormap are chosen first because NativeCreate uses them for every
    // window. A 32-bit visual needs its own colormap: the default one belongs to the default
    // visual, and a window whose visual differs from its parent's must get a matching colormap.
    explicit X11Platform(Display* dpy) : dpy_(dpy) {
        screen_ = DefaultScreen(dpy_);
        root_ = RootWindow(dpy_, screen_);
        XVisualInfo vi;
        if (XMatchVisualInfo(dpy_, screen_, 32, TrueColor, &vi)) {
            visual_ = vi.visual;
            depth_ = 32;
            colormap_ = XCreateColormap(dpy_, root_, visual_, AllocNone);
        } else {
            visual_ = DefaultVisual(dpy_, screen_);
            depth_ = DefaultDepth(dpy_, screen_);
            colormap_ = DefaultColormap(dpy_, screen_);
        }
        XSetErrorHandler(IgnoreXErrors);
        // If pipe fails, wake_ keeps -1 in both slots and Wake's write simply fails. Both ends are
        // non-blocking so a full pipe never blocks Wake and the drain loop in NativeWait stops
        // when it is empty. Close-on-exec keeps child processes from inheriting them.
        if (pipe(wake_) == 0) {
            fcntl(wake_[0], F_SETFL, O_NONBLOCK);
            fcntl(wake_[1], F_SETFL, O_NONBLOCK);
            fcntl(wake_[0], F_SETFD, FD_CLOEXEC);
            fcntl(wake_[1], F_SETFD, FD_CLOEXEC);
        }
        int shapeEvent = 0, shapeError = 0;
        // shapeOk_ gates NativeSetShape and ShapeFromAlpha; without the SHAPE extension windows
        // stay rectangular.
        shapeOk_ = XShapeQueryExtension(dpy_, &shapeEvent, &shapeError);
        // Must follow the assignment of screen_: the compositor selection's atom name contains the
        // screen number.
        InternAtoms();
        scale_ = ScaleFromEnvironment(XftDpi(dpy_));
        // cursors_ is indexed by the CursorShape value in NativeCreate and NativeSetCursor, so
        // this order must match that enum's order.
        const unsigned shapes[] = {
            XC_left_ptr,          XC_watch, XC_crosshair,      XC_sb_h_double_arrow,
            XC_sb_v_double_arrow, XC_hand2, XC_question_arrow, XC_xterm};
        for (unsigned s : shapes)
            cursors_.push_back(XCreateFontCursor(dpy_, s));
        XSetWindowAttributes a{};
        a.event_mask = PropertyChangeMask;
        // An input-only window placed off screen that is never mapped here; X11Clipboard gets it
        // as the window that owns selections and receives their property changes.
        utility_ = XCreateWindow(dpy_, root_, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                 CWEventMask, &a);
        clipboard_ = std::make_unique<X11Clipboard>(dpy_, utility_);
        ime_ = std::make_unique<X11InputMethod>(dpy_);
    }

    // Only windows without an owner are destroyed here, and each handle is checked again with
    // IsWindow first.
    ~X11Platform() override {
        for (HWND h : Windows())
            if (IsWindow(h) && !GetOwner(h))
                DestroyWindow(h);
        // The clipboard and the input method use the Display, so they go before XCloseDisplay; the
        // same holds for the cursors and the utility window.
        clipboard_.reset();
        ime_.reset();
        for (Cursor c : cursors_)
            XFreeCursor(dpy_, c);
        XDestroyWindow(dpy_, utility_);
        XCloseDisplay(dpy_);
        close(wake_[0]);
        close(wake_[1]);
    }

    const char* Name() const override { return "x11"; }

    CRect GetWorkArea() const override {
        // The whole default screen, converted to logical pixels; per-monitor areas come from
        // GetScreenWorkAreas.
        return {0, 0, Log(DisplayWidth(dpy_, screen_)), Log(DisplayHeight(dpy_, screen_))};
    }

    std::vector<CRect> GetScreenWorkAreas() const override {
        // Areas arrive in device pixels; each edge is converted separately.
        std::vector<CRect> areas = QueryScreenWorkAreas(dpy_, screen_);
        for (CRect& r : areas)
            r = CRect(Log(r.left), Log(r.top), Log(r.right), Log(r.bottom));
        return areas;
    }

    void Wake() override {
        char c = 1;
        // One byte makes wake_[0] readable so the poll in NativeWait returns. A failed write on a
        // full pipe is ignored, since a wake is then already pending.
        [[maybe_unused]] auto n = write(wake_[1], &c, 1);
    }

    // Cached for 500 ms because each check costs two server round trips and ConfigureNotify,
    // iconify, focus and drag handling all ask. A window manager that follows the EWMH check names
    // a window on the root whose own property names itself; a value left by a manager that has
    // exited fails the second read.
    bool HasWindowManager() const override {
        auto now = std::chrono::steady_clock::now();
        if (now - wmCheckedAt_ < std::chrono::milliseconds(500))
            return wmPresent_;
        wmCheckedAt_ = now;
        ::Window check = WindowProperty(root_, atoms_.supportingWmCheck);
        wmPresent_ = check != None && WindowProperty(check, atoms_.supportingWmCheck) == check;
        return wmPresent_;
    }

    void BeginMoveDrag(HWND hwnd) override {
        std::lock_guard lock(mutex_);
        Window* w = Find(hwnd);
        if (!w)
            return;
        auto xw = static_cast<::Window>(w->nativeId);
        // Two ways to drag: hand the move to the window manager when it announces
        // _NET_WM_MOVERESIZE, otherwise move the window here from pointer motion.
        if (HasWindowManager() && Supports(atoms_.moveResize)) {
            // The window manager moves it: it snaps, keeps it on screen and knows where it is.
            XUngrabPointer(dpy_, CurrentTime);
            capture_ = nullptr;
            keys_[VK_LBUTTON] = false;  // the release goes to the window manager
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            ev.xclient.window = xw;
            ev.xclient.message_type = atoms_.moveResize;
            ev.xclient.format = 32;
            // Root coordinates of the pointer in device pixels; cursor_ is kept in logical pixels.
            ev.xclient.data.l[0] = Dev(cursor_.x);
            ev.xclient.data.l[1] = Dev(cursor_.y);
            ev.xclient.data.l[2] = 8;  // move
            ev.xclient.data.l[3] = Button1;
            ev.xclient.data.l[4] = 1;  // a normal application
            XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
            XFlush(dpy_);
            return;
        }
        // Own drag. moveOffset_ keeps the pointer's distance from the window's top-left corner:
        // with the pointer at (300,200) and the window at (250,180) it is (50,20), so motion to
        // (310,205) places the window at (260,185) in MoveWindowBy.
        moving_ = hwnd;
        moveOffset_ = {cursor_.x - w->rect.left, cursor_.y - w->rect.top};
        // The grab delivers motion and the release even when the pointer leaves the window; the
        // first cursor shape is shown during the drag.
        XGrabPointer(dpy_, xw, False, ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, cursors_[0], CurrentTime);
    }

    void SetClipboardText(Selection which, const std::wstring& text) override {
        // The base keeps the text first, then the selection is claimed for it.
        Platform::SetClipboardText(which, text);
        // CurrentTime: a copy must win over an owner that took the selection after the last
        // event this program saw.
        clipboard_->Own(SelectionAtom(which), ToUtf8(text), CurrentTime);
    }

    void RequestClipboardText(Selection which,
                              std::function<void(const std::wstring&)> done) override {
        // Without a callback there is nobody to hand the reply to, so no request is sent.
        if (!done)
            return;
        clipboard_->Request(
            SelectionAtom(which),
            [done](const std::string& utf8) { done(U32ToWide(Utf8ToCodePoints(utf8))); },
            lastTime_);
    }

    void SetImeEnabled(HWND hwnd, bool enabled) override {
        std::lock_guard lock(mutex_);
        if (Window* w = Find(hwnd))
            ime_->Enable(static_cast<::Window>(w->nativeId), enabled, focus_ == hwnd);
    }

    void SetImeSpot(HWND hwnd, const CRect& caret) override {
        std::lock_guard lock(mutex_);
        if (Window* w = Find(hwnd))
            ime_->SetSpot(static_cast<::Window>(w->nativeId), Dev(caret.left), Dev(caret.bottom));
    }

protected:
    bool NativeCreate(HWND hwnd, Window& w) override {
        // Popups and tooltips are override-redirect: the window manager neither frames, places nor
        // focuses them.
        bool unmanaged = w.kind == WindowKind::Popup || w.kind == WindowKind::Tooltip;
        XSetWindowAttributes a{};
        a.colormap = colormap_;
        // A window whose visual differs from the root's needs an explicit border pixel and
        // colormap; the 0 background clears exposed areas until the next present.
        a.border_pixel = 0;
        a.background_pixel = 0;
        a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                       EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask |
                       FocusChangeMask | StructureNotifyMask | PropertyChangeMask;
        a.override_redirect = unmanaged ? True : False;
        a.save_under = w.kind == WindowKind::Tooltip ? True : False;
        unsigned long mask = CWColormap | CWBorderPixel | CWBackPixel | CWEventMask |
                             CWOverrideRedirect | CWSaveUnder;
        CRect d = DevRect(w.rect);
        ::Window xw =
            XCreateWindow(dpy_, root_, d.left, d.top, std::max(1, d.Width()),
                          std::max(1, d.Height()), 0, depth_, InputOutput, visual_, mask, &a);
        if (!xw)
            return false;
        w.nativeId = xw;
        // The reverse map lets Handle find the HWND of each event; one GC per window serves
        // NativePresent.
        byXid_[xw] = hwnd;
        gcs_[xw] = XCreateGC(dpy_, xw, 0, nullptr);
        // The hints go on before the window is first mapped so the window manager reads them when
        // it takes the window.
        DescribeWindow(xw, w);
        NativeSetTitle(hwnd, w);
        XDefineCursor(dpy_, xw, cursors_[static_cast<int>(cursorShape_)]);
        XFlush(dpy_);
        return true;
    }

    void NativeDestroy(HWND hwnd, Window& w) override {
        auto xw = static_cast<::Window>(w.nativeId);
        // The grab is released before the window goes, and every map entry is erased before
        // XDestroyWindow, so later events for this id find no HWND in HwndOf.
        if (popupGrab_ == hwnd)
            ReleasePopupGrab();
        ime_->Forget(xw);
        alphaShaped_.erase(xw);
        if (auto it = gcs_.find(xw); it != gcs_.end()) {
            XFreeGC(dpy_, it->second);
            gcs_.erase(it);
        }
        byXid_.erase(xw);
        XDestroyWindow(dpy_, xw);
        XFlush(dpy_);
    }

    void NativeShow(HWND hwnd, Window& w, bool show) override {
        auto xw = static_cast<::Window>(w.nativeId);
        if (show) {
            // A pointer grab fails on a window that is not yet viewable; the MapNotify case in
            // Handle takes the grab again once the map is done.
            XMapRaised(dpy_, xw);
            if (w.holdsPointer)
                TakePopupGrab(hwnd, xw);
        } else {
            if (popupGrab_ == hwnd)
                ReleasePopupGrab();
            // Managed windows are withdrawn rather than only unmapped so the manager drops them as
            // well; unmanaged ones are unmapped.
            if (w.kind == WindowKind::Normal || w.kind == WindowKind::Dialog)
                XWithdrawWindow(dpy_, xw, screen_);  // the manager forgets it too
            else
                XUnmapWindow(dpy_, xw);
        }
        XFlush(dpy_);
    }

    void NativeIconify(HWND hwnd, Window& w) override {
        if (!HasWindowManager()) {
            // Nobody could give an icon back: hide it (the program restores it itself).
            NativeShow(hwnd, w, false);
            return;
        }
        // The window manager answers by changing WM_STATE, which TrackState reports back as the
        // minimized state.
        XIconifyWindow(dpy_, static_cast<::Window>(w.nativeId), screen_);
        XFlush(dpy_);
    }

    void NativeMove(HWND, Window& w) override {
        CRect d = DevRect(w.rect);
        auto xw = static_cast<::Window>(w.nativeId);
        // Same 1 by 1 minimum as in NativeCreate.
        XMoveResizeWindow(dpy_, xw, d.left, d.top, std::max(1, d.Width()), std::max(1, d.Height()));
        XSizeHints sh{};
        // USPosition asks the manager to keep the program's position when the window is mapped
        // again.
        sh.flags = PPosition | USPosition | PSize;
        sh.x = d.left;
        sh.y = d.top;
        sh.width = d.Width();
        sh.height = d.Height();
        XSetWMNormalHints(dpy_, xw, &sh);
        XFlush(dpy_);
    }

    void NativeSetTitle(HWND, Window& w) override {
        auto xw = static_cast<::Window>(w.nativeId);
        std::string utf8 = ToUtf8(w.title);
        // Title and icon name as UTF8_STRING for EWMH window managers.
        XChangeProperty(dpy_, xw, atoms_.netWmName, atoms_.utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.c_str()),
                        static_cast<int>(utf8.size()));
        XChangeProperty(dpy_, xw, atoms_.netWmIconName, atoms_.utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.c_str()),
                        static_cast<int>(utf8.size()));
        // The legacy name for older tools, in the encoding they understand.
        char* list[] = {const_cast<char*>(utf8.c_str())};
        XTextProperty tp{};
        // XStdICCTextStyle encodes as STRING when the text fits Latin-1, else as COMPOUND_TEXT.
        // The call returns the count of characters it could not convert, or a negative error, so
        // any result of Success or more still has a usable property.
        if (Xutf8TextListToTextProperty(dpy_, list, 1, XStdICCTextStyle, &tp) >= Success) {
            XSetWMName(dpy_, xw, &tp);
            XSetWMIconName(dpy_, xw, &tp);
            XFree(tp.value);
        }
        XFlush(dpy_);
    }

    void NativeSetIcon(HWND, Window& w) override {
        // Format-32 properties are passed as longs.
        std::vector<long> data(w.icon.begin(), w.icon.end());
        XChangeProperty(dpy_, static_cast<::Window>(w.nativeId), atoms_.netWmIcon, XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
        XFlush(dpy_);
    }

    void NativePresent(HWND, Window& w, const CRect& rect) override {
        auto xw = static_cast<::Window>(w.nativeId);
        BackBuffer& b = *w.buffer;
        // The XImage wraps the back buffer's rows without copying: 32-bit padding and the buffer's
        // stride describe its layout.
        XImage* img =
            XCreateImage(dpy_, visual_, depth_, ZPixmap, 0, reinterpret_cast<char*>(b.Row(0)),
                         b.PixelWidth(), b.PixelHeight(), 32, b.Stride());
        if (!img)
            return;
        // Only the damaged rectangle, in device pixels, is copied, to the same position in the
        // window.
        CRect r = b.DeviceRect(rect);
        XPutImage(dpy_, xw, gcs_[xw], img, r.left, r.top, r.left, r.top, r.Width(), r.Height());
        img->data = nullptr;  // the back buffer owns the pixels
        XDestroyImage(img);
        // Layered windows get their shape recomputed after each present since their alpha may have
        // changed.
        if (w.exStyle & WS_EX_LAYERED)
            ShapeFromAlpha(w, b);
        XFlush(dpy_);
    }

    void NativeSetShape(HWND, Window& w) override {
        if (!shapeOk_)
            return;
        auto xw = static_cast<::Window>(w.nativeId);
        // An explicit shape replaces any alpha cut, so the window leaves alphaShaped_; a round
        // region of 0 or less means a plain rectangle.
        alphaShaped_.erase(xw);
        if (w.roundRegion <= 0) {
            ClearShape(dpy_, xw);
            XFlush(dpy_);
            return;
        }
        RoundShape(w, ShapeSet);
        XFlush(dpy_);
    }

    void NativeSetCapture(HWND hwnd) override {
        // With owner_events True, events over this program's other windows go to those windows,
        // and the rest to this one.
        if (Window* w = Find(hwnd))
            XGrabPointer(dpy_, static_cast<::Window>(w->nativeId), True,
                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime);
    }

    void NativeReleaseCapture() override {
        XUngrabPointer(dpy_, CurrentTime);
        // An open menu keeps its hold on the pointer.
        if (popupGrab_)
            if (Window* w = Find(popupGrab_))
                TakePopupGrab(popupGrab_, static_cast<::Window>(w->nativeId));
        XFlush(dpy_);
    }

    void NativeSetFocus(HWND, Window& w) override {
        if (w.kind == WindowKind::Tooltip)
            return;
        auto xw = static_cast<::Window>(w.nativeId);
        XWindowAttributes attrs{};
        // XSetInputFocus on a window that is not viewable fails, hence the check. The last event
        // time lets the server ignore the request when a newer focus change has already happened;
        // CurrentTime is used until any event is seen.
        if (XGetWindowAttributes(dpy_, xw, &attrs) && attrs.map_state == IsViewable) {
            XSetInputFocus(dpy_, xw, RevertToParent, lastTime_ ? lastTime_ : CurrentTime);
        } else if (w.kind != WindowKind::Popup && HasWindowManager()) {
            // Not mapped by the window manager yet: ask it to activate the window.
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            ev.xclient.window = xw;
            ev.xclient.message_type = atoms_.activeWindow;
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = 1;
            ev.xclient.data.l[1] = static_cast<long>(lastTime_);
            XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
        }
        XFlush(dpy_);
    }

    void NativeSetCursor(CursorShape shape) override {
        Cursor c = cursors_[static_cast<int>(shape)];
        // The shape applies to every window of the program at once.
        for (auto& [xw, h] : byXid_)
            XDefineCursor(dpy_, xw, c);
        XFlush(dpy_);
    }

    void NativeWait(int timeoutMs) override {
        XFlush(dpy_);
        // Events already read into Xlib's queue would not make the socket readable, so poll must
        // not sleep.
        if (XPending(dpy_))
            timeoutMs = 0;
        int clip = clipboard_->NextTimeoutMs();
        // The earlier deadline wins: a timeout of -1 (no limit) with a clipboard deadline of 250
        // ms waits 250 ms; a timeout of 100 with the same deadline waits 100 ms.
        if (clip >= 0 && (timeoutMs < 0 || clip < timeoutMs))
            timeoutMs = clip;
        std::vector<std::pair<int, short>> fds = {{ConnectionNumber(dpy_), POLLIN},
                                                  {wake_[0], POLLIN}};
        std::vector<short> revents;
        PollSources(fds, revents, timeoutMs);
        char buf[64];
        // Empties the self-pipe so the next wait blocks again; several Wake calls collapse into
        // one wakeup.
        while (read(wake_[0], buf, sizeof buf) > 0) {
        }
        // Every queued event is handled before the clipboard checks its deadlines.
        while (XPending(dpy_)) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            Handle(ev);
        }
        clipboard_->CheckTimeouts();
    }

private:
    struct Atoms {
        Atom wmDelete, wmProtocols, wmState, motifHints, netWmName, netWmIconName, netWmIcon,
            netWmPid, netWmType, typeNormal, typeDialog, typePopupMenu, typeTooltip, utf8,
            supportingWmCheck, supported, moveResize, activeWindow, cmSelection;
    } atoms_{};

    void InternAtoms() {
        // With only_if_exists False, missing atoms are created, so every lookup yields an atom.
        auto a = [&](const char* n) { return XInternAtom(dpy_, n, False); };
        atoms_.wmDelete = a("WM_DELETE_WINDOW");
        atoms_.wmProtocols = a("WM_PROTOCOLS");
        atoms_.wmState = a("WM_STATE");
        atoms_.motifHints = a("_MOTIF_WM_HINTS");
        atoms_.netWmName = a("_NET_WM_NAME");
        atoms_.netWmIconName = a("_NET_WM_ICON_NAME");
        atoms_.netWmIcon = a("_NET_WM_ICON");
        atoms_.netWmPid = a("_NET_WM_PID");
        atoms_.netWmType = a("_NET_WM_WINDOW_TYPE");
        atoms_.typeNormal = a("_NET_WM_WINDOW_TYPE_NORMAL");
        atoms_.typeDialog = a("_NET_WM_WINDOW_TYPE_DIALOG");
        atoms_.typePopupMenu = a("_NET_WM_WINDOW_TYPE_POPUP_MENU");
        atoms_.typeTooltip = a("_NET_WM_WINDOW_TYPE_TOOLTIP");
        atoms_.utf8 = a("UTF8_STRING");
        atoms_.supportingWmCheck = a("_NET_SUPPORTING_WM_CHECK");
        atoms_.supported = a("_NET_SUPPORTED");
        atoms_.moveResize = a("_NET_WM_MOVERESIZE");
        atoms_.activeWindow = a("_NET_ACTIVE_WINDOW");
        // The compositing manager owns this selection, one per screen: screen 0 gives
        // "_NET_WM_CM_S0".
        atoms_.cmSelection = a(("_NET_WM_CM_S" + std::to_string(screen_)).c_str());
    }

    // Everything the window manager reads about a window, set before it is first mapped.
    void DescribeWindow(::Window xw, const Window& w) {
        // Window managers group windows and match their rules on this instance and class pair.
        XClassHint cls{const_cast<char*>("vekora-control-hub"),
                       const_cast<char*>("Vekora Control Hub")};
        XSetClassHint(dpy_, xw, &cls);
        // _NET_WM_PID is only meaningful together with WM_CLIENT_MACHINE, which is set next.
        long pid = static_cast<long>(getpid());
        XChangeProperty(dpy_, xw, atoms_.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
        // The buffer is zeroed and one byte is held back, so the name stays terminated even when
        // gethostname truncates it.
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) == 0) {
            char* list[] = {host};
            XTextProperty tp{};
            if (XStringListToTextProperty(list, 1, &tp)) {
                XSetWMClientMachine(dpy_, xw, &tp);
                XFree(tp.value);
            }
        }
        Atom type = w.kind == WindowKind::Dialog    ? atoms_.typeDialog
                    : w.kind == WindowKind::Popup   ? atoms_.typePopupMenu
                    : w.kind == WindowKind::Tooltip ? atoms_.typeTooltip
                                                    : atoms_.typeNormal;
        XChangeProperty(dpy_, xw, atoms_.netWmType, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&type), 1);
        // Owned windows stay above their owner and are iconified with it by the window manager.
        if (w.owner)
            if (Window* o = Find(w.owner))
                XSetTransientForHint(dpy_, xw, static_cast<::Window>(o->nativeId));
        // Popups and tooltips stop here: they are override-redirect and the window manager never
        // reads the hints below.
        if (w.kind != WindowKind::Normal && w.kind != WindowKind::Dialog)
            return;
        // The close button then sends a WM_PROTOCOLS message, which Handle turns into WM_CLOSE,
        // instead of the manager ending the connection.
        XSetWMProtocols(dpy_, xw, &atoms_.wmDelete, 1);
        // Skinned windows draw their own title area and frame.
        long hints[5] = {2, 0, 0, 0, 0};
        XChangeProperty(dpy_, xw, atoms_.motifHints, atoms_.motifHints, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(hints), 5);
        XWMHints wm{};
        wm.flags = InputHint | StateHint;
        // The input hint asks the window manager to give the focus to this window.
        wm.input = True;
        wm.initial_state = NormalState;
        XSetWMHints(dpy_, xw, &wm);
        CRect d = DevRect(w.rect);
        XSizeHints sh{};
        sh.flags = PPosition | USPosition | PSize;
        sh.x = d.left;
        sh.y = d.top;
        sh.width = d.Width();
        sh.height = d.Height();
        XSetWMNormalHints(dpy_, xw, &sh);
    }

    Atom SelectionAtom(Selection which) const {
        return which == Selection::Primary ? XA_PRIMARY : XInternAtom(dpy_, "CLIPBOARD", False);
    }

    ::Window WindowProperty(::Window w, Atom property) const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        ::Window result = None;
        // Reads one 32-bit window id; Xlib hands format-32 data back as an array of longs. Any
        // failure, a missing property, or a wrong type or format gives None.
        if (XGetWindowProperty(dpy_, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success &&
            data && count == 1 && format == 32)
            result = static_cast<::Window>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return result;
    }

    bool Supports(Atom feature) const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        // Up to 4096 atoms of the root's _NET_SUPPORTED list, searched one by one; an absent list
        // means no feature is supported.
        if (XGetWindowProperty(dpy_, root_, atoms_.supported, 0, 4096, False, XA_ATOM, &type,
                               &format, &count, &after, &data) == Success &&
            data && format == 32) {
            auto* list = reinterpret_cast<unsigned long*>(data);
            found = std::find(list, list + count, feature) != list + count;
        }
        if (data)
            XFree(data);
        return found;
    }

    // A running compositor honours alpha, so ShapeFromAlpha only cuts shapes when this is false.
    bool CompositorRunning() const { return XGetSelectionOwner(dpy_, atoms_.cmSelection) != None; }

    // Dev scales logical to device pixels and Log scales back, both rounding: at scale 1.5, Dev(7)
    // is lround(10.5) = 11 and Log(11) is lround(7.33) = 7.
    int Dev(int v) const { return static_cast<int>(std::lround(v * scale_)); }
    int Log(int v) const { return static_cast<int>(std::lround(v / scale_)); }
    // Origin and size are scaled separately, so the device width does not depend on position: at
    // scale 1.5, a width of 1 becomes 2 both at left 1 (2 to 4) and at left 2 (3 to 5).
    CRect DevRect(const CRect& r) const {
        return {Dev(r.left), Dev(r.top), Dev(r.left) + Dev(r.Width()),
                Dev(r.top) + Dev(r.Height())};
    }
    CPoint LogPoint(int x, int y) const {
        // Flooring keeps points left of or above the origin negative: -1 at scale 1.5 gives -1,
        // where truncation would give 0.
        return {static_cast<int>(std::floor(x / scale_)), static_cast<int>(std::floor(y / scale_))};
    }

    // ---- Popups hold the pointer --------------------------------------------------------------
    void TakePopupGrab(HWND hwnd, ::Window xw) {
        popupGrab_ = hwnd;
        // With owner_events True, the program's own windows still get their events, and a press
        // anywhere else is reported to the popup's window; enter and leave events pass too.
        XGrabPointer(dpy_, xw, True,
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                         LeaveWindowMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    }
    void ReleasePopupGrab() {
        popupGrab_ = nullptr;
        XUngrabPointer(dpy_, CurrentTime);
    }

    // ---- Shapes ---------------------------------------------------------------------------------
    void RoundShape(const Window& w, int op) {
        CRect d = DevRect(w.rect);
        // Window size and corner radius in device pixels; op chooses whether the rounded shape
        // replaces the current shape or is intersected with it.
        CombineRoundShape(dpy_, static_cast<::Window>(w.nativeId), d.Width(), d.Height(),
                          Dev(w.roundRegion), op);
    }

    // Without a compositor the server ignores alpha, so transparent pixels would show black:
    // cut them out of the window's shape instead (pixels at least half opaque stay).
    void ShapeFromAlpha(const Window& w, BackBuffer& b) {
        if (!shapeOk_)
            return;
        auto xw = static_cast<::Window>(w.nativeId);
        if (CompositorRunning()) {
            // With a compositor, an earlier alpha cut is undone only if one was made, and any
            // rounded corners are put back.
            if (alphaShaped_.erase(xw)) {
                ClearShape(dpy_, xw);
                if (w.roundRegion > 0)
                    RoundShape(w, ShapeSet);
            }
            return;
        }
        // Pixels with alpha of 128 or more stay; intersecting with the round shape keeps both the
        // cut and the corners.
        SetShapeFromAlpha(dpy_, xw, b, 128);
        if (w.roundRegion > 0)
            RoundShape(w, ShapeIntersect);
        alphaShaped_.insert(xw);
    }

    // ---- Events ---------------------------------------------------------------------------------
    HWND HwndOf(::Window xw) {
        // byXid_ changes under mutex_ in the base's create and destroy paths.
        std::lock_guard lock(mutex_);
        auto it = byXid_.find(xw);
        return it == byXid_.end() ? nullptr : it->second;
    }

    void Key(XKeyEvent& ev, HWND hwnd) {
        bool down = ev.type == KeyPress;
        lastTime_ = ev.time;
        // The keysym of column 0 ignores the modifiers, so Shift+A gives the same virtual key as
        // A. A press with keycode 0, as an input method delivers committed text, gives no key,
        // only text.
        unsigned vk = ev.keycode ? KeysymToVk(XLookupKeysym(&ev, 0)) : 0;
        if (!down) {
            if (vk)
                InputKey(vk, false, 0);
            return;
        }
        KeySym sym = NoSymbol;
        std::string text;
        {
            // The input method's state is shared with SetImeEnabled and SetImeSpot, which take
            // mutex_ as well.
            std::lock_guard lock(mutex_);
            text = ime_->Lookup(ev, sym);
        }
        if (vk)
            InputKey(vk, true, 0);
        // Text typed with Ctrl or Alt held is dropped so shortcuts do not also insert characters;
        // the key itself is still reported.
        bool ctrlOrAlt = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
        if (!text.empty() && !ctrlOrAlt && hwnd)
            InputText(Utf8ToCodePoints(text));
    }

    void Handle(XEvent& ev) {
        // The input method sees every event first (compose sequences, preedit).
        if (ime_->Filter(ev))
            return;
        // Selection requests and replies are consumed by the clipboard.
        if (clipboard_->Handle(ev))
            return;
        // Null for the utility window and for windows already destroyed; cases that need a window
        // check it.
        HWND hwnd = HwndOf(ev.xany.window);
        switch (ev.type) {
            case Expose:
                if (hwnd) {
                    CRect r =
                        ToLogical(CRect(ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width,
                                        ev.xexpose.y + ev.xexpose.height),
                                  scale_);
                    InvalidateRect(hwnd, &r);
                }
                break;
            case MotionNotify: {
                lastTime_ = ev.xmotion.time;
                // Root coordinates so a drag or capture keeps working when the pointer is outside
                // the window.
                CPoint p = LogPoint(ev.xmotion.x_root, ev.xmotion.y_root);
                if (moving_) {
                    MoveWindowBy(p);
                    break;
                }
                InputPointerMotion(p);
                break;
            }
            case ButtonPress:
            case ButtonRelease: {
                lastTime_ = ev.xbutton.time;
                CPoint p = LogPoint(ev.xbutton.x_root, ev.xbutton.y_root);
                bool down = ev.type == ButtonPress;
                // While this program drags a window, presses are swallowed and the release ends
                // the drag and its grab.
                if (moving_) {
                    if (!down) {
                        moving_ = nullptr;
                        XUngrabPointer(dpy_, CurrentTime);
                        std::lock_guard lock(mutex_);
                        keys_[VK_LBUTTON] = false;
                    }
                    break;
                }
                unsigned b = ev.xbutton.button;
                // Buttons 4 and 5 are the wheel: one notch up gives +120 and one down -120, on the
                // press only. Buttons 1 to 3 keep their numbers, and any higher button is ignored.
                if (b == Button4 || b == Button5) {
                    if (down)
                        InputWheel(b == Button4 ? 120 : -120, p);
                } else if (b >= 1 && b <= 3) {
                    InputButton(b == 1 ? 1 : b == 2 ? 2 : 3, down, p);
                }
                break;
            }
            case LeaveNotify:
                // NotifyNormal leaves out crossings caused by grabs and ungrabs, such as the popup
                // grab taken when a menu opens.
                if (hwnd && ev.xcrossing.mode == NotifyNormal)
                    InputPointerLeave(hwnd);
                break;
            case KeyPress:
            case KeyRelease:
                Key(ev.xkey, hwnd);
                break;
            case FocusIn:
                // Focus events arrive late: one that the program's own later focus change has
                // overtaken (a menu opened meanwhile) must not take the activation back.
                if (hwnd && ev.xfocus.detail != NotifyPointer &&
                    CurrentFocus() == ev.xfocus.window) {
                    {
                        std::lock_guard lock(mutex_);
                        ime_->Focus(ev.xfocus.window, true);
                    }
                    InputFocusIn(hwnd);
                }
                break;
            case FocusOut:
                // Keyboard grabs of the window manager's own shortcuts (NotifyGrab) are not a
                // focus change; the switch to another window that may follow is.
                if (hwnd && ev.xfocus.detail != NotifyInferior &&
                    ev.xfocus.detail != NotifyPointer && CurrentFocus() != ev.xfocus.window &&
                    (ev.xfocus.mode == NotifyNormal || ev.xfocus.mode == NotifyWhileGrabbed)) {
                    {
                        std::lock_guard lock(mutex_);
                        ime_->Focus(ev.xfocus.window, false);
                    }
                    InputFocusOut(hwnd);
                }
                break;
            case ClientMessage:
                // The window manager's close request for a window that set WM_DELETE_WINDOW in
                // DescribeWindow.
                if (hwnd && ev.xclient.message_type == atoms_.wmProtocols &&
                    static_cast<Atom>(ev.xclient.data.l[0]) == atoms_.wmDelete)
                    PostMessageW(hwnd, WM_CLOSE, 0, 0);
                break;
            case MappingNotify:
                // Keyboard layouts change at run time (and xdotool binds spare keycodes to
                // the characters it types): keep Xlib's keysym tables current.
                XRefreshKeyboardMapping(&ev.xmapping);
                break;
            case MapNotify:
                // Completes a popup grab that failed in NativeShow because the window was not yet
                // viewable.
                if (hwnd && hwnd == popupGrab_)
                    TakePopupGrab(hwnd, ev.xmap.window);
                break;
            case ConfigureNotify:
                // Without a window manager the program's own moves already hold the true geometry.
                if (hwnd && HasWindowManager())
                    TrackGeometry(hwnd, ev.xconfigure.window);
                break;
            case PropertyNotify:
                // The window manager writes WM_STATE when it iconifies or restores a window.
                if (hwnd && ev.xproperty.atom == atoms_.wmState)
                    TrackState(hwnd, ev.xproperty.window);
                break;
            default:
                break;
        }
    }

    ::Window CurrentFocus() const {
        ::Window focus = None;
        int revert = 0;
        // A server round trip; the result may also be None or PointerRoot rather than a window of
        // this program.
        XGetInputFocus(dpy_, &focus, &revert);
        return focus;
    }

    // Where the window manager put (or the user dragged) a managed window.
    void TrackGeometry(HWND hwnd, ::Window xw) {
        // Override-redirect windows are placed only by the program.
        if (GetWindowKind(hwnd) == WindowKind::Popup || GetWindowKind(hwnd) == WindowKind::Tooltip)
            return;
        int x = 0, y = 0;
        ::Window child;
        XWindowAttributes attrs{};
        // A reparenting manager reports coordinates relative to its frame, so the window's origin
        // is translated to root coordinates.
        if (!XGetWindowAttributes(dpy_, xw, &attrs) ||
            !XTranslateCoordinates(dpy_, xw, root_, 0, 0, &x, &y, &child))
            return;
        CPoint at = LogPoint(x, y);
        InputConfigure(hwnd, CRect(at.x, at.y, at.x + Log(attrs.width), at.y + Log(attrs.height)));
    }

    void TrackState(HWND hwnd, ::Window xw) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long state = -1;
        // The first item of WM_STATE is the state; WithdrawnState and a missing property change
        // nothing.
        if (XGetWindowProperty(dpy_, xw, atoms_.wmState, 0, 2, False, atoms_.wmState, &type,
                               &format, &count, &after, &data) == Success &&
            data && count >= 1 && format == 32)
            state = *reinterpret_cast<long*>(data);
        if (data)
            XFree(data);
        if (state == IconicState)
            InputWindowState(hwnd, true);
        else if (state == NormalState)
            InputWindowState(hwnd, false);
    }

    void MoveWindowBy(CPoint pointer) {
        CRect r;
        {
            // cursor_ and the window lookup are read under mutex_; when the dragged window has
            // vanished the drag simply ends.
            std::lock_guard lock(mutex_);
            cursor_ = pointer;
            Window* w = Find(moving_);
            if (!w) {
                moving_ = nullptr;
                return;
            }
            r = w->rect;
        }
        // The grab-time offset keeps the same point of the window under the pointer.
        int x = pointer.x - moveOffset_.x, y = pointer.y - moveOffset_.y;
        MoveWindow(moving_, CRect(x, y, x + r.Width(), y + r.Height()), false);
    }

    Display* dpy_;
    int screen_ = 0;
    ::Window root_ = 0;
    ::Window utility_ = 0;
    Visual* visual_ = nullptr;
    // Overwritten in the constructor by the chosen visual's depth.
    int depth_ = 24;
    Colormap colormap_ = 0;
    // The read end is polled by NativeWait and the write end is used by Wake; -1 until the pipe
    // opens.
    int wake_[2] = {-1, -1};
    bool shapeOk_ = false;
    std::vector<Cursor> cursors_;
    std::map<::Window, HWND> byXid_;
    std::map<::Window, GC> gcs_;
    // Windows whose shape is currently cut from alpha, so that a compositor starting later can
    // undo the cut.
    std::set<::Window> alphaShaped_;
    HWND moving_ = nullptr;
    CPoint moveOffset_;
    HWND popupGrab_ = nullptr;
    // The time of the last input event; CurrentTime until the first one arrives.
    Time lastTime_ = CurrentTime;
    // The zero time point makes the first HasWindowManager call query the server.
    mutable std::chrono::steady_clock::time_point wmCheckedAt_{};
    mutable bool wmPresent_ = false;
    std::unique_ptr<X11Clipboard> clipboard_;
    std::unique_ptr<X11InputMethod> ime_;
};

}  // namespace

std::unique_ptr<Platform> CreateX11Platform() {
    // XOpenDisplay with null connects to the display named by DISPLAY, and a null result means no
    // server could be reached. Once created, the platform owns the connection and closes it in its
    // destructor.
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return nullptr;
    return std::make_unique<X11Platform>(dpy);
}

}  // namespace VKUI
