// The window-system layer: one interface, two backends (x11/ and headless/).
//
// The base class holds everything both backends share: the window table, the posted-message
// queue, per-window timers, invalidation (one update rectangle per window), key state, capture,
// focus, and the translation of raw pointer/keyboard input into window messages (double-click
// synthesis, wheel deltas in multiples of 120). A backend supplies only the native parts:
// creating and showing native windows, presenting a painted rectangle, waiting for native
// events, and a few pointer services.
//
// The event loop (GetMessageW) is the one loop of the program: besides the window system it
// polls the file descriptors other parts register (WatchFd) and runs tasks posted from any
// thread (PostTask). Within one pass the order is: posted tasks, queued messages (posted
// messages and input, in arrival order), ready watched descriptors, WM_QUIT, WM_PAINT, and
// last the due timers (WM_TIMER), so input is never starved by timers.
//
// Coordinates: every rectangle and point here is in logical pixels (the geometry the
// toolkit's windows and controls are specified in). Scale() maps them to device pixels; only
// the back buffers and the backends' native calls use device pixels.
//
// Threading: PostMessageW, PostTask, InvalidateRect and Wake may be called from any thread;
// everything else belongs to the UI thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "vkui/platform/BackBuffer.h"
#include "vkui/platform/Types.h"

namespace VKUI {

using WNDPROC = LRESULT (*)(HWND, unsigned, WPARAM, LPARAM);

enum class CursorShape { Arrow, Wait, Cross, SizeWE, SizeNS, Hand, Help, IBeam };

// How the window system treats a window.
//  Normal:  a top-level window the window manager manages (the main window).
//  Dialog:  an owned top-level window: managed, kept above its owner, listed by the window
//           manager as a dialog (message boxes, the macro editor).
//  Popup:   menus and drop-down lists: not managed, placed exactly, and they take the pointer
//           so that a click anywhere else (even outside the program) closes them.
//  Tooltip: tooltips and bubbles: not managed, never take focus or the pointer.
//  Auto:    treated as Popup for tool windows and owned windows (without holding the pointer:
//           only windows created as Popup, the menus, do), else Normal.
enum class WindowKind { Auto, Normal, Dialog, Popup, Tooltip };

struct WindowCreateParams {
    HWND owner = nullptr;
    std::wstring title;
    unsigned long style = 0;
    unsigned long exStyle = 0;
    CRect rect;  // screen coordinates
    WNDPROC proc = nullptr;
    void* createParam = nullptr;  // passed as lParam of WM_NCCREATE / WM_CREATE
    bool doubleClicks = true;
    WindowKind kind = WindowKind::Auto;
};

class Platform {
public:
    virtual ~Platform();

    // The backend in use. Created on first use: the X11 backend unless VKUI_BACKEND is
    // "headless"; when no display can be opened, the headless one (with a warning on stderr;
    // Name() tells callers which backend they got).
    static Platform& Get();
    // Replaces the backend (tests install a fresh headless backend per test).
    static void Install(std::unique_ptr<Platform> backend);
    static bool HasInstance();
    virtual const char* Name() const = 0;

    // ---- Windows -------------------------------------------------------------------------
    HWND CreateWindowW(const WindowCreateParams& params);
    bool DestroyWindow(HWND hwnd);
    bool IsWindow(HWND hwnd) const;
    void* GetUserData(HWND hwnd) const;
    void SetUserData(HWND hwnd, void* data);
    HWND GetOwner(HWND hwnd) const;
    bool ShowWindow(HWND hwnd, int cmd);
    bool IsWindowVisible(HWND hwnd) const;
    bool IsIconic(HWND hwnd) const;
    bool IsZoomed(HWND hwnd) const;
    bool EnableWindow(HWND hwnd, bool enable);
    bool IsWindowEnabled(HWND hwnd) const;
    bool MoveWindow(HWND hwnd, const CRect& screenRect, bool repaint);
    CRect GetWindowRect(HWND hwnd) const;  // screen coordinates
    CRect GetClientRect(HWND hwnd) const;  // (0, 0, width, height)
    unsigned long GetStyle(HWND hwnd) const;
    unsigned long GetExStyle(HWND hwnd) const;
    void SetStyle(HWND hwnd, unsigned long style);
    void SetExStyle(HWND hwnd, unsigned long exStyle);
    bool SetWindowTextW(HWND hwnd, const std::wstring& text);
    std::wstring GetWindowTextW(HWND hwnd) const;
    CPoint ClientToScreen(HWND hwnd, CPoint p) const;
    CPoint ScreenToClient(HWND hwnd, CPoint p) const;
    std::vector<HWND> Windows() const;
    // The backend's own handle of the window (the X window id; 0 when headless or gone).
    std::uint64_t NativeHandle(HWND hwnd) const;
    // Gives the window rounded corners (corner ellipses of size x size over the window rect);
    // 0 or less makes it rectangular again.
    bool SetWindowRoundRegion(HWND hwnd, int size);
    int GetWindowRoundRegion(HWND hwnd) const;
    // The work area of the screen (no panels are known, so the whole screen).
    virtual CRect GetWorkArea() const = 0;
    WindowKind GetWindowKind(HWND hwnd) const;
    // The window's icon as straight (not premultiplied) 0xAARRGGBB pixels, row by row.
    bool SetWindowIcon(HWND hwnd, int width, int height, const std::vector<std::uint32_t>& argb);
    // Width, height, then the pixels; empty without an icon.
    std::vector<std::uint32_t> GetWindowIcon(HWND hwnd) const;
    // Whether a window manager runs (focus, iconify and close requests come from it).
    virtual bool HasWindowManager() const { return false; }

    // ---- Messages ------------------------------------------------------------------------
    LRESULT SendMessageW(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam);
    bool PostMessageW(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam);
    void PostQuitMessage(int code);
    // Blocks until a message is available; false when it is WM_QUIT.
    bool GetMessageW(MSG& msg);
    // Takes the next message without blocking (posted, then input, timers, paints).
    bool PeekMessageW(MSG& msg);
    LRESULT DispatchMessageW(const MSG& msg);
    LRESULT DefWindowProcW(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam);
    // Wakes a blocked GetMessageW (any thread).
    virtual void Wake() = 0;

    // ---- Timers --------------------------------------------------------------------------
    bool SetTimer(HWND hwnd, WPARAM id, unsigned elapseMs);
    bool KillTimer(HWND hwnd, WPARAM id);
    bool HasTimer(HWND hwnd, WPARAM id) const;
    // Milliseconds on the platform's clock (the headless backend's clock is virtual).
    virtual std::int64_t NowMs() const;
    unsigned GetDoubleClickTime() const { return 500; }
    unsigned GetCaretBlinkTime() const { return 530; }

    // ---- Painting ------------------------------------------------------------------------
    // Adds rect (client coordinates; null = whole client) to the window's update region.
    void InvalidateRect(HWND hwnd, const CRect* rect);
    CRect GetUpdateRect(HWND hwnd) const;
    // Starts painting: returns the window's back buffer and the update rect, and validates
    // the window. Null when the window is gone.
    BackBuffer* BeginPaint(HWND hwnd, CRect& updateRect);
    // Shows the painted rectangle of the back buffer; layered windows keep per-pixel alpha.
    void EndPaint(HWND hwnd, const CRect& painted);
    // The same with the update region: rectangles that do not overlap (overlapping requests
    // are merged), whose union is what needs painting.
    BackBuffer* BeginPaint(HWND hwnd, std::vector<CRect>& region);
    void EndPaint(HWND hwnd, const std::vector<CRect>& painted);
    std::vector<CRect> GetUpdateRegion(HWND hwnd) const;
    // Number of completed paints since creation (tests and benchmarks count repaints).
    std::uint64_t PaintCount(HWND hwnd) const;
    // Logical pixels presented since creation (benchmarks and tests measure repaint cost).
    std::uint64_t PaintedPixels(HWND hwnd) const;

    // ---- Input state ---------------------------------------------------------------------
    HWND SetCapture(HWND hwnd);
    bool ReleaseCapture();
    HWND GetCapture() const { return capture_; }
    // Arms one WM_MOUSELEAVE for the window.
    void TrackMouseLeave(HWND hwnd);
    HWND SetFocus(HWND hwnd);
    HWND GetFocus() const { return focus_; }
    HWND GetActiveWindow() const { return active_; }
    bool SetForegroundWindow(HWND hwnd) { return SetFocus(hwnd) != nullptr || focus_ == hwnd; }
    // Bit 0x8000 set while the key is down.
    short GetKeyState(unsigned vk) const;
    short GetAsyncKeyState(unsigned vk) const { return GetKeyState(vk); }
    CPoint GetCursorPos() const { return cursor_; }
    void SetCursor(CursorShape shape);
    CursorShape GetCursor() const { return cursorShape_; }
    // Starts moving the window with the pointer (a press on the caption). Under a window
    // manager the manager moves it (so it can snap and keep it on screen).
    virtual void BeginMoveDrag(HWND hwnd) = 0;

    // ---- Screens ------------------------------------------------------------------------------
    // The work area of every screen (monitor) in screen coordinates, the primary one first.
    // Popups use it to open on the screen where they are asked to appear. A backend that knows
    // only one screen answers its work area.
    virtual std::vector<CRect> GetScreenWorkAreas() const { return {GetWorkArea()}; }

    // ---- Event-loop sources -----------------------------------------------------------------
    // Other parts of a program (the application core's wake-up fd, D-Bus, udev, sockets)
    // register file descriptors here; their callbacks run on the UI thread from the message
    // loop, after input and before timers. events/revents use poll(2)'s bits. Returns a watch
    // id (> 0) for UnwatchFd. UI thread only.
    using FdCallback = std::function<void(unsigned revents)>;
    int WatchFd(int fd, unsigned events, FdCallback callback);
    void UnwatchFd(int watchId);
    // Runs task on the UI thread from the message loop (any thread; wakes the loop).
    void PostTask(std::function<void()> task);
    std::size_t WatchCount() const;

    // ---- Clipboard ---------------------------------------------------------------------------
    enum class Selection { Clipboard, Primary };
    // Offers text as this program's CLIPBOARD or PRIMARY selection. The base class keeps it
    // in-process (headless); the X11 backend owns the X selection.
    virtual void SetClipboardText(Selection which, const std::wstring& text);
    // Asks the selection's owner for its text; done runs on the UI thread with the text, or
    // with an empty text when nobody owns the selection or it holds no text. It may run before
    // this call returns (when the program itself owns the selection).
    virtual void RequestClipboardText(Selection which,
                                      std::function<void(const std::wstring&)> done);

    // ---- Input method ------------------------------------------------------------------------
    // Text fields switch the input method on while they hold the focus (composed text then
    // arrives as WM_CHAR, one per code point) and tell it where the caret is (client
    // coordinates, logical pixels) so the candidate window appears beside it.
    virtual void SetImeEnabled(HWND hwnd, bool enabled);
    virtual void SetImeSpot(HWND hwnd, const CRect& caretClient);

    // ---- Scale -------------------------------------------------------------------------------
    // Device pixels per logical pixel (1, 1.25 ... 3). Window and control geometry is always
    // in logical pixels; back buffers and presentation are in device pixels.
    double Scale() const { return scale_; }
    // The scale the environment asks for: VEKORA_SCALE, else GDK_SCALE, else dpi / 96 (the
    // X resource Xft.dpi; pass 0 when unknown), rounded to a quarter and kept within 1..3.
    static double ScaleFromEnvironment(double dpi);
    // Rounds to a quarter within 1..3 (0 or less, or not a number: 1).
    static double NormaliseScale(double scale);

    // ---- Raw input from the backend (and from tests through the headless backend) -------
    // Pointer position in screen coordinates.
    void InputPointerMotion(CPoint screen);
    // button: 1 left, 2 middle, 3 right.
    void InputButton(int button, bool down, CPoint screen);
    // One wheel notch (delta +120 away from the user, -120 towards).
    void InputWheel(int delta, CPoint screen);
    void InputKey(unsigned vk, bool down, char32_t ch);
    // Text typed or composed (input method, dead keys): one WM_CHAR per code point to the
    // focus window.
    void InputText(const std::u32string& text);
    // The pointer left a window.
    void InputPointerLeave(HWND hwnd);
    // The window system gave the keyboard focus to one of our windows (the user switched
    // back to it, or the window manager focused it).
    void InputFocusIn(HWND hwnd);
    // The window system took the focus away from hwnd.
    void InputFocusOut(HWND hwnd);
    // The window manager iconified or restored a window by itself.
    void InputWindowState(HWND hwnd, bool iconic);
    // The window system moved or resized a window (screen rect, logical pixels).
    void InputConfigure(HWND hwnd, const CRect& screen);

protected:
    Platform();

    struct Timer {
        WPARAM id;
        unsigned elapse;
        std::int64_t due;
    };
    struct Window {
        WNDPROC proc = nullptr;
        void* userData = nullptr;
        HWND owner = nullptr;
        unsigned long style = 0;
        unsigned long exStyle = 0;
        CRect rect;           // screen
        CRect restoreRect;    // while maximised
        int roundRegion = 0;  // corner size of the window shape, 0 = rectangle
        WindowKind kind = WindowKind::Normal;
        bool holdsPointer = false;        // an open menu: a click anywhere else closes it
        std::vector<std::uint32_t> icon;  // width, height, then straight ARGB pixels
        bool visible = false;
        bool iconic = false;
        bool zoomed = false;
        bool enabled = true;
        bool doubleClicks = true;
        bool trackLeave = false;
        std::wstring title;
        std::vector<CRect> update;  // the update region
        std::vector<Timer> timers;
        std::unique_ptr<BackBuffer> buffer;
        std::uint64_t paints = 0;
        std::uint64_t paintedPixels = 0;
        std::uint64_t nativeId = 0;  // backend's handle
    };

    // Backend hooks.
    virtual bool NativeCreate(HWND hwnd, Window& w) = 0;
    virtual void NativeDestroy(HWND hwnd, Window& w) = 0;
    virtual void NativeShow(HWND hwnd, Window& w, bool show) = 0;
    // Minimises the window (the default hides it: a backend without a place for icons).
    virtual void NativeIconify(HWND hwnd, Window& w) { NativeShow(hwnd, w, false); }
    virtual void NativeSetIcon(HWND, Window&) {}
    virtual void NativeMove(HWND hwnd, Window& w) = 0;
    virtual void NativePresent(HWND hwnd, Window& w, const CRect& rect) = 0;
    virtual void NativeSetTitle(HWND, Window&) {}
    virtual void NativeSetShape(HWND, Window&) {}
    virtual void NativeSetCapture(HWND) {}
    virtual void NativeReleaseCapture() {}
    virtual void NativeSetFocus(HWND, Window&) {}
    virtual void NativeSetCursor(CursorShape) {}
    // Waits up to timeoutMs (-1: no limit) for native events and feeds them through the
    // Input* functions. Returns when something may have become available. Backends wait
    // through PollSources so that watched descriptors wake the loop too.
    virtual void NativeWait(int timeoutMs) = 0;
    // Polls the backend's own descriptors (nativeFds, revents filled in) together with the
    // watched ones, up to timeoutMs; ready watched descriptors are queued for their callbacks.
    // Returns poll's result.
    int PollSources(std::vector<std::pair<int, short>>& nativeFds, std::vector<short>& revents,
                    int timeoutMs);
    // Called when nothing at all is pending and no timer exists. The default waits; the
    // headless backend returns false instead of blocking forever.
    virtual bool NativeIdle() { return true; }

    Window* Find(HWND hwnd);
    const Window* Find(HWND hwnd) const;
    HWND WindowAt(CPoint screen) const;
    void SendMouse(HWND hwnd, unsigned msg, WPARAM keys, CPoint screen);
    WPARAM MouseKeys() const;
    // Gives focus and activation to hwnd, sending the deactivation/activation messages;
    // native false when the window system already moved the focus there.
    void Activate(HWND hwnd, bool native = true);
    // Ms until the next timer is due (0: one is due now; -1: no timer).
    int CollectTimers();
    // Adds a rectangle to an update region, merging it with every rectangle it overlaps.
    static void AddToRegion(std::vector<CRect>& region, const CRect& rect);
    static CRect RegionBounds(const std::vector<CRect>& region);
    bool TakeMessage(MSG& msg);

    // Event-loop sources and posted tasks.
    struct FdWatch {
        int id;
        int fd;
        unsigned events;
        FdCallback callback;
    };
    std::vector<FdWatch> fdWatches_;
    int nextWatchId_ = 1;
    // Watches found ready by the last poll, waiting for their callbacks (id, revents).
    std::vector<std::pair<int, unsigned>> readyWatches_;
    // Runs the callbacks of ready watches (UI thread); false when none was ready.
    bool RunReadyWatches();
    std::mutex taskMutex_;
    std::deque<std::function<void()>> tasks_;
    // Runs the posted tasks queued so far (UI thread).
    void RunPostedTasks();
    std::wstring clipboard_[2];
    double scale_ = 1.0;

    mutable std::recursive_mutex mutex_;
    std::map<HWND, Window> windows_;
    std::deque<MSG> queue_;
    std::vector<HWND> zOrder_;  // last = topmost
    std::uintptr_t nextHandle_ = 0x100;
    bool quit_ = false;
    int quitCode_ = 0;
    HWND capture_ = nullptr;
    HWND focus_ = nullptr;
    HWND active_ = nullptr;
    HWND hover_ = nullptr;
    CPoint cursor_{-1, -1};
    CursorShape cursorShape_ = CursorShape::Arrow;
    bool keys_[256] = {};
    // Double-click synthesis.
    int lastButton_ = 0;
    std::int64_t lastPressMs_ = -100000;
    CPoint lastPressAt_;
    HWND lastPressWnd_ = nullptr;
    bool lastWasDouble_ = false;
};

}  // namespace VKUI
