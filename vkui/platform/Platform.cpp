/*
 * Provides the process-wide window system behind a Win32-style API. The backend chosen on the
 * first Get keeps a table of windows keyed by counter-made handles, together with a z-order list,
 * a message queue, per-window timers, descriptor watches and posted tasks. Native* hooks let the
 * concrete backend mirror each state change. GetMessageW waits through NativeWait and takes work
 * from TakeMessage in a fixed priority. mutex_ guards the window state and is released before any
 * window procedure runs, so procedures may call back in, which is why methods look a window up
 * again after sending it a message.
 */
#include "vkui/platform/Platform.h"

#include <poll.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vkui/platform/headless/HeadlessPlatform.h"
#include "vkui/platform/x11/X11Platform.h"

namespace VKUI {

namespace {
std::unique_ptr<Platform>& Instance() {
    static std::unique_ptr<Platform> instance;
    return instance;
}
}  // namespace

Platform::Platform() = default;
Platform::~Platform() = default;

// VKUI_BACKEND=headless selects the headless backend directly. Otherwise X11 is tried, and if it
// cannot be created the headless backend takes its place after a message naming DISPLAY.
Platform& Platform::Get() {
    auto& instance = Instance();
    if (!instance) {
        const char* wanted = std::getenv("VKUI_BACKEND");
        bool headless = wanted && std::strcmp(wanted, "headless") == 0;
        if (!headless)
            instance = CreateX11Platform();
        if (!instance) {
            // Windows would be invisible: say so instead of failing silently.
            if (!headless) {
                const char* display = std::getenv("DISPLAY");
                std::fprintf(stderr,
                             "VKUI: cannot open the X display \"%s\"; windows will not be shown\n",
                             display ? display : "");
            }
            instance = std::make_unique<HeadlessPlatform>();
        }
    }
    return *instance;
}

// Replaces the backend that Get returns; a null pointer makes the next Get choose again.
void Platform::Install(std::unique_ptr<Platform> backend) {
    Instance() = std::move(backend);
}
bool Platform::HasInstance() {
    return Instance() != nullptr;
}

Platform::Window* Platform::Find(HWND hwnd) {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

const Platform::Window* Platform::Find(HWND hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

std::int64_t Platform::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---- Windows --------------------------------------------------------------------------------

HWND Platform::CreateWindowW(const WindowCreateParams& params) {
    if (!params.proc)
        return nullptr;
    HWND hwnd;
    {
        std::lock_guard lock(mutex_);
        if (params.owner && !Find(params.owner))
            return nullptr;
        // Each created window takes the next counter value as its handle.
        hwnd = reinterpret_cast<HWND>(nextHandle_++);
        Window w;
        w.proc = params.proc;
        w.owner = params.owner;
        // WS_VISIBLE is held back until the creation messages have run, and is then applied
        // through ShowWindow at the end.
        w.style = params.style & ~WS_VISIBLE;
        w.exStyle = params.exStyle;
        w.rect = params.rect;
        w.title = params.title;
        w.doubleClicks = params.doubleClicks;
        w.kind = params.kind;
        // This is read from the requested kind before Auto is resolved, so only windows created
        // explicitly as Popup hold the pointer.
        w.holdsPointer = params.kind == WindowKind::Popup;
        // Auto becomes Popup for tool windows or owned windows, else Normal; a tooltip passes
        // Tooltip and skips this step.
        if (w.kind == WindowKind::Auto)
            w.kind = (params.exStyle & WS_EX_TOOLWINDOW) || params.owner ? WindowKind::Popup
                                                                         : WindowKind::Normal;
        auto& stored = windows_[hwnd] = std::move(w);
        // On native failure the table entry is removed, so no handle to a half-made window
        // remains.
        if (!NativeCreate(hwnd, stored)) {
            windows_.erase(hwnd);
            return nullptr;
        }
        zOrder_.push_back(hwnd);
    }
    auto* cp = const_cast<WindowCreateParams*>(&params);
    // A zero from WM_NCCREATE or a -1 from WM_CREATE aborts creation and destroys the window.
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(cp->createParam))) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(cp->createParam)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // A procedure may have destroyed the window during WM_CREATE.
    if (!IsWindow(hwnd))
        return nullptr;
    CRect r = GetWindowRect(hwnd);
    // The first WM_SIZE and WM_MOVE report the creation rectangle.
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.Width(), r.Height()));
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    if (params.style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

bool Platform::DestroyWindow(HWND hwnd) {
    // Owned windows are collected under the lock but destroyed first, recursively and after the
    // lock is released, because destroying them sends messages.
    std::vector<HWND> owned;
    {
        std::lock_guard lock(mutex_);
        if (!Find(hwnd))
            return false;
        for (auto& [h, w] : windows_)
            if (w.owner == hwnd)
                owned.push_back(h);
    }
    for (HWND h : owned)
        DestroyWindow(h);
    // A handler of an owned window may already have destroyed this one.
    if (!IsWindow(hwnd))
        return false;
    // WM_DESTROY is sent while the window is still in the table and can still be queried.
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    HWND reactivate = nullptr;
    {
        std::lock_guard lock(mutex_);
        Window* w = Find(hwnd);
        if (!w)
            return false;
        // Every reference the platform holds to the dying handle is dropped, so later input is not
        // routed to it.
        if (capture_ == hwnd)
            ReleaseCapture();
        if (focus_ == hwnd)
            focus_ = nullptr;
        if (active_ == hwnd) {
            active_ = nullptr;
            // Like closing a menu or a message box: the keyboard goes back to the owner.
            if (const Window* o = Find(w->owner); o && o->visible && !o->iconic && o->enabled)
                reactivate = w->owner;
        }
        if (hover_ == hwnd)
            hover_ = nullptr;
        if (lastPressWnd_ == hwnd)
            lastPressWnd_ = nullptr;
        NativeDestroy(hwnd, *w);
        w->visible = false;
    }
    // WM_NCDESTROY is the last message, and the entry is erased only after it returns.
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    {
        std::lock_guard lock(mutex_);
        windows_.erase(hwnd);
        std::erase(zOrder_, hwnd);
    }
    // The owner is activated only if no other window became active in the meantime.
    if (reactivate && IsWindow(reactivate) && !active_)
        Activate(reactivate);
    return true;
}

WindowKind Platform::GetWindowKind(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->kind : WindowKind::Normal;
}

bool Platform::SetWindowIcon(HWND hwnd, int width, int height,
                             const std::vector<std::uint32_t>& argb) {
    std::lock_guard lock(mutex_);
    Window* w = Find(hwnd);
    if (!w || width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    // icon holds width, height and then the pixels, so a 16 by 16 icon takes 2 + 256 = 258
    // entries.
    w->icon.clear();
    w->icon.push_back(static_cast<std::uint32_t>(width));
    w->icon.push_back(static_cast<std::uint32_t>(height));
    w->icon.insert(w->icon.end(), argb.begin(), argb.end());
    NativeSetIcon(hwnd, *w);
    return true;
}

std::vector<std::uint32_t> Platform::GetWindowIcon(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->icon : std::vector<std::uint32_t>();
}

double Platform::NormaliseScale(double scale) {
    // This also catches NaN, which fails scale > 0.
    if (!(scale > 0))
        return 1.0;
    // The scale is rounded to quarter steps within 1 to 3: 1.3 becomes 1.25, 0.8 becomes 0.75 and
    // then 1.0, and 3.6 becomes 3.5 and then 3.0.
    return std::clamp(std::round(scale * 4) / 4, 1.0, 3.0);
}

double Platform::ScaleFromEnvironment(double dpi) {
    // VEKORA_SCALE wins over GDK_SCALE; a value with no leading number, or one that is not
    // positive, is skipped.
    for (const char* name : {"VEKORA_SCALE", "GDK_SCALE"}) {
        const char* v = std::getenv(name);
        if (!v || !*v)
            continue;
        char* end = nullptr;
        double d = std::strtod(v, &end);
        if (end != v && d > 0)
            return NormaliseScale(d);
    }
    // Otherwise the DPI is measured against 96, so 144 dpi gives 1.5; an unknown DPI gives 1.0.
    return dpi > 0 ? NormaliseScale(dpi / 96.0) : 1.0;
}

bool Platform::IsWindow(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    return hwnd && Find(hwnd) != nullptr;
}

void* Platform::GetUserData(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->userData : nullptr;
}

void Platform::SetUserData(HWND hwnd, void* data) {
    std::lock_guard lock(mutex_);
    if (Window* w = Find(hwnd))
        w->userData = data;
}

HWND Platform::GetOwner(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->owner : nullptr;
}

// Returns the previous visibility. The state changes under the lock, and WM_SHOWWINDOW, WM_SIZE
// and activation follow after it is released.
bool Platform::ShowWindow(HWND hwnd, int cmd) {
    bool wasVisible;
    bool activate = false;
    bool sizeChanged = false;
    unsigned sizeType = SIZE_RESTORED;
    {
        std::lock_guard lock(mutex_);
        Window* w = Find(hwnd);
        if (!w)
            return false;
        wasVisible = w->visible;
        switch (cmd) {
            case SW_HIDE:
                w->visible = false;
                NativeShow(hwnd, *w, false);
                break;
            // Minimizing leaves visible set; iconic alone keeps the window out of painting and out
            // of WindowAt.
            case SW_MINIMIZE:
                if (w->iconic)
                    break;
                w->iconic = true;
                // Iconified, not withdrawn: the window manager keeps it in its task list,
                // so the user can always bring it back.
                NativeIconify(hwnd, *w);
                sizeChanged = true;
                sizeType = SIZE_MINIMIZED;
                break;
            case SW_MAXIMIZE:
                w->visible = true;
                w->iconic = false;
                // restoreRect is saved only on the first maximize, so maximizing twice does not
                // overwrite it with the work area.
                if (!w->zoomed) {
                    w->zoomed = true;
                    w->restoreRect = w->rect;
                    w->rect = GetWorkArea();
                    NativeMove(hwnd, *w);
                    sizeChanged = true;
                    sizeType = SIZE_MAXIMIZED;
                }
                NativeShow(hwnd, *w, true);
                activate = true;
                break;
            // This branch covers every command not handled above; of these, only SW_SHOWNOACTIVATE
            // skips activation.
            default:
                if (cmd == SW_RESTORE && w->zoomed) {
                    w->zoomed = false;
                    w->rect = w->restoreRect;
                    NativeMove(hwnd, *w);
                    sizeChanged = true;
                }
                // Coming back from iconic counts as a size change and is reported as
                // SIZE_RESTORED.
                if (w->iconic)
                    sizeChanged = true;
                w->iconic = false;
                w->visible = true;
                NativeShow(hwnd, *w, true);
                activate = cmd != SW_SHOWNOACTIVATE;
                break;
        }
        if (w->visible && !w->iconic)
            w->update = {CRect(0, 0, w->rect.Width(), w->rect.Height())};
        if (w->visible) {
            // The end of zOrder_ is the top, so showing a window raises it.
            std::erase(zOrder_, hwnd);
            zOrder_.push_back(hwnd);
        }
    }
    if (wasVisible != IsWindowVisible(hwnd))
        SendMessageW(hwnd, WM_SHOWWINDOW, IsWindowVisible(hwnd) ? 1 : 0, 0);
    if (sizeChanged) {
        CRect r = GetWindowRect(hwnd);
        SendMessageW(hwnd, WM_SIZE, sizeType, MAKELPARAM(r.Width(), r.Height()));
    }
    // Hiding or minimizing the active window passes activation to a visible owner; otherwise the
    // window gets WM_NCACTIVATE 0, and active and focus are cleared.
    if ((cmd == SW_HIDE || cmd == SW_MINIMIZE) && active_ == hwnd) {
        HWND owner = GetOwner(hwnd);
        if (owner && IsWindowVisible(owner))
            Activate(owner);
        else {
            SendMessageW(hwnd, WM_NCACTIVATE, 0, 0);
            std::lock_guard lock(mutex_);
            active_ = focus_ = nullptr;
        }
    }
    // A disabled window is shown but not activated.
    if (activate && IsWindowEnabled(hwnd))
        Activate(hwnd);
    Wake();
    return wasVisible;
}

bool Platform::IsWindowVisible(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w && w->visible;
}

bool Platform::IsIconic(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w && w->iconic;
}

bool Platform::IsZoomed(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w && w->zoomed;
}

bool Platform::EnableWindow(HWND hwnd, bool enable) {
    std::lock_guard lock(mutex_);
    Window* w = Find(hwnd);
    if (!w)
        return false;
    // Returns whether the window was disabled before the call.
    bool wasDisabled = !w->enabled;
    w->enabled = enable;
    return wasDisabled;
}

bool Platform::IsWindowEnabled(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w && w->enabled;
}

bool Platform::MoveWindow(HWND hwnd, const CRect& screenRect, bool repaint) {
    bool moved, resized;
    {
        std::lock_guard lock(mutex_);
        Window* w = Find(hwnd);
        if (!w)
            return false;
        // Both flags are computed before rect is overwritten. WM_MOVE and WM_SIZE are sent only
        // for real changes, WM_WINDOWPOSCHANGED always, and a resized rounded window gets its
        // shape rebuilt.
        moved = w->rect.TopLeft() != screenRect.TopLeft();
        resized = w->rect.Width() != screenRect.Width() || w->rect.Height() != screenRect.Height();
        w->rect = screenRect;
        NativeMove(hwnd, *w);
        if (resized && w->roundRegion)
            NativeSetShape(hwnd, *w);
        // A resize repaints the whole client even when repaint is false.
        if (repaint || resized)
            w->update = {CRect(0, 0, screenRect.Width(), screenRect.Height())};
    }
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, 0);
    if (moved)
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(screenRect.left, screenRect.top));
    if (resized)
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(screenRect.Width(), screenRect.Height()));
    Wake();
    return true;
}

CRect Platform::GetWindowRect(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->rect : CRect();
}

CRect Platform::GetClientRect(HWND hwnd) const {
    // Windows have no frame here, so the client rectangle is the window rectangle moved to 0, 0.
    CRect r = GetWindowRect(hwnd);
    return {0, 0, r.Width(), r.Height()};
}

unsigned long Platform::GetStyle(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    if (!w)
        return 0;
    // The visible, minimize and maximize bits come from the state flags; SetStyle strips them, so
    // the flags are their only source.
    return w->style | (w->visible ? WS_VISIBLE + 0UL : 0UL) |
           (w->iconic ? WS_MINIMIZE + 0UL : 0UL) | (w->zoomed ? WS_MAXIMIZE + 0UL : 0UL);
}

unsigned long Platform::GetExStyle(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->exStyle : 0;
}

void Platform::SetStyle(HWND hwnd, unsigned long style) {
    std::lock_guard lock(mutex_);
    if (Window* w = Find(hwnd))
        w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
}

void Platform::SetExStyle(HWND hwnd, unsigned long exStyle) {
    std::lock_guard lock(mutex_);
    if (Window* w = Find(hwnd))
        w->exStyle = exStyle;
}

bool Platform::SetWindowTextW(HWND hwnd, const std::wstring& text) {
    std::lock_guard lock(mutex_);
    Window* w = Find(hwnd);
    if (!w)
        return false;
    w->title = text;
    NativeSetTitle(hwnd, *w);
    return true;
}

std::wstring Platform::GetWindowTextW(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->title : std::wstring();
}

CPoint Platform::ClientToScreen(HWND hwnd, CPoint p) const {
    CRect r = GetWindowRect(hwnd);
    return {p.x + r.left, p.y + r.top};
}

CPoint Platform::ScreenToClient(HWND hwnd, CPoint p) const {
    CRect r = GetWindowRect(hwnd);
    return {p.x - r.left, p.y - r.top};
}

std::vector<HWND> Platform::Windows() const {
    std::lock_guard lock(mutex_);
    return zOrder_;
}

bool Platform::SetWindowRoundRegion(HWND hwnd, int size) {
    std::lock_guard lock(mutex_);
    Window* w = Find(hwnd);
    if (!w)
        return false;
    w->roundRegion = size > 0 ? size : 0;
    NativeSetShape(hwnd, *w);
    return true;
}

int Platform::GetWindowRoundRegion(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->roundRegion : 0;
}

std::uint64_t Platform::NativeHandle(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->nativeId : 0;
}

HWND Platform::WindowAt(CPoint screen) const {
    std::lock_guard lock(mutex_);
    // The walk starts at the top of the z-order and skips hidden and iconic windows.
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window* w = Find(*it);
        if (w && w->visible && !w->iconic && w->rect.PtInRect(screen))
            return *it;
    }
    return nullptr;
}

// ---- Messages -------------------------------------------------------------------------------

LRESULT Platform::SendMessageW(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam) {
    // The procedure is copied under the lock and called without it, so it may call back into the
    // platform; an unknown handle yields 0.
    WNDPROC proc;
    {
        std::lock_guard lock(mutex_);
        Window* w = Find(hwnd);
        if (!w)
            return 0;
        proc = w->proc;
    }
    return proc(hwnd, msg, wParam, lParam);
}

bool Platform::PostMessageW(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard lock(mutex_);
        // A null handle is accepted as a message for no window, but a handle missing from the
        // table is refused.
        if (hwnd && !Find(hwnd))
            return false;
        queue_.push_back({hwnd, msg, wParam, lParam});
    }
    Wake();
    return true;
}

void Platform::PostQuitMessage(int code) {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        quitCode_ = code;
    }
    Wake();
}

// Returns milliseconds until the earliest timer, 0 when one is overdue and -1 when there is none;
// the result is capped at 1 << 30 so it fits an int.
int Platform::CollectTimers() {
    std::lock_guard lock(mutex_);
    std::int64_t now = NowMs();
    std::int64_t next = -1;
    for (auto& [hwnd, w] : windows_) {
        for (auto& t : w.timers) {
            std::int64_t left = std::max<std::int64_t>(0, t.due - now);
            if (next < 0 || left < next)
                next = left;
        }
    }
    return static_cast<int>(std::min<std::int64_t>(next, 1 << 30));
}

int Platform::WatchFd(int fd, unsigned events, FdCallback callback) {
    std::lock_guard lock(mutex_);
    int id = nextWatchId_++;
    fdWatches_.push_back({id, fd, events, std::move(callback)});
    return id;
}

void Platform::UnwatchFd(int watchId) {
    std::lock_guard lock(mutex_);
    // Pending readiness for the watch is dropped as well, so its callback does not run after
    // removal.
    std::erase_if(fdWatches_, [&](const FdWatch& w) { return w.id == watchId; });
    std::erase_if(readyWatches_, [&](const auto& r) { return r.first == watchId; });
}

std::size_t Platform::WatchCount() const {
    std::lock_guard lock(mutex_);
    return fdWatches_.size();
}

int Platform::PollSources(std::vector<std::pair<int, short>>& nativeFds,
                          std::vector<short>& revents, int timeoutMs) {
    // The poll array holds the caller's native descriptors first, then one slot per watch in
    // fdWatches_ order, and results are mapped back by that position.
    std::vector<pollfd> fds;
    std::vector<int> ids;
    for (auto& [fd, events] : nativeFds)
        fds.push_back({fd, events, 0});
    {
        std::lock_guard lock(mutex_);
        for (const FdWatch& w : fdWatches_) {
            fds.push_back({w.fd, static_cast<short>(w.events), 0});
            ids.push_back(w.id);
        }
        // Callbacks still waiting to run: do not block.
        if (!readyWatches_.empty())
            timeoutMs = 0;
    }
    int n = fds.empty() ? 0 : poll(fds.data(), fds.size(), timeoutMs);
    revents.assign(nativeFds.size(), 0);
    // On timeout or error the caller sees all-zero revents and no watch becomes ready.
    if (n <= 0)
        return n;
    for (std::size_t i = 0; i < nativeFds.size(); ++i)
        revents[i] = fds[i].revents;
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        short r = fds[nativeFds.size() + i].revents;
        if (!r)
            continue;
        auto it = std::find_if(readyWatches_.begin(), readyWatches_.end(),
                               [&](const auto& e) { return e.first == ids[i]; });
        // A watch that is already waiting to run gets the new flags OR-ed in, not a second entry.
        if (it != readyWatches_.end())
            it->second |= static_cast<unsigned short>(r);
        else
            readyWatches_.push_back({ids[i], static_cast<unsigned short>(r)});
    }
    return n;
}

bool Platform::RunReadyWatches() {
    std::vector<std::pair<int, unsigned>> ready;
    {
        std::lock_guard lock(mutex_);
        // The list is swapped out, so watches that become ready while these callbacks run wait for
        // the next call.
        ready.swap(readyWatches_);
    }
    for (auto& [id, revents] : ready) {
        FdCallback callback;
        {
            // A callback may have removed this watch (or others): look each one up again.
            std::lock_guard lock(mutex_);
            auto it = std::find_if(fdWatches_.begin(), fdWatches_.end(),
                                   [&](const FdWatch& w) { return w.id == id; });
            if (it == fdWatches_.end())
                continue;
            // The callback is copied so it runs without the lock and may unwatch itself.
            callback = it->callback;
        }
        if (callback)
            callback(revents);
    }
    // Returns true when any entry was pending, even if its watch had been removed since.
    return !ready.empty();
}

void Platform::PostTask(std::function<void()> task) {
    {
        // Tasks have their own lock, separate from mutex_.
        std::lock_guard lock(taskMutex_);
        tasks_.push_back(std::move(task));
    }
    Wake();
}

void Platform::RunPostedTasks() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(taskMutex_);
        // Tasks posted by a running task wait for the next RunPostedTasks.
        ready.swap(tasks_);
    }
    for (auto& task : ready)
        task();
}

void Platform::SetClipboardText(Selection which, const std::wstring& text) {
    // The base backend keeps the text in memory: slot 1 for the primary selection, slot 0 for the
    // other.
    clipboard_[which == Selection::Primary ? 1 : 0] = text;
}

void Platform::RequestClipboardText(Selection which,
                                    std::function<void(const std::wstring&)> done) {
    // The stored text is passed to done at once, before this call returns.
    if (done)
        done(clipboard_[which == Selection::Primary ? 1 : 0]);
}

void Platform::SetImeEnabled(HWND, bool) {}

void Platform::SetImeSpot(HWND, const CRect&) {}

// Work is taken in this order: posted tasks, queued messages, ready descriptor callbacks (looping
// while any ran), the quit request, a pending paint, then the earliest due timer. False means
// nothing is ready.
bool Platform::TakeMessage(MSG& msg) {
    for (;;) {
        RunPostedTasks();
        {
            std::lock_guard lock(mutex_);
            if (!queue_.empty()) {
                msg = queue_.front();
                queue_.pop_front();
                return true;
            }
        }
        // Descriptors other parts watch come after input; their callbacks may post messages.
        if (!RunReadyWatches())
            break;
    }
    std::lock_guard lock(mutex_);
    if (quit_) {
        // The flag is cleared so the quit is delivered only once.
        quit_ = false;
        msg = {nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0};
        return true;
    }
    // The walk starts at the bottom of the z-order, so the lowest window with a non-empty update
    // region is painted first.
    for (HWND hwnd : zOrder_) {
        const Window* w = Find(hwnd);
        if (w && w->visible && !w->iconic && !w->update.empty()) {
            msg = {hwnd, WM_PAINT, 0, 0};
            return true;
        }
    }
    // Timers last: the earliest due one fires, and its next tick counts from now (a timer
    // that fell behind does not fire in bursts).
    std::int64_t now = NowMs();
    Timer* due = nullptr;
    HWND dueWnd = nullptr;
    for (auto& [hwnd, w] : windows_)
        for (auto& t : w.timers)
            if (t.due <= now && (!due || t.due < due->due))
                due = &t, dueWnd = hwnd;
    if (!due)
        return false;
    // With elapse 100, due 1000 and now 1350, one WM_TIMER fires and the next due is 1450. An
    // elapse of 0 counts as 1.
    due->due = now + std::max(1u, due->elapse);
    msg = {dueWnd, WM_TIMER, due->id, 0};
    return true;
}

bool Platform::PeekMessageW(MSG& msg) {
    // NativeWait gets a zero wait, so this call does not block.
    NativeWait(0);
    return TakeMessage(msg);
}

bool Platform::GetMessageW(MSG& msg) {
    for (;;) {
        NativeWait(0);
        if (TakeMessage(msg))
            return msg.message != WM_QUIT;
        // next is -1 with no timers; when NativeIdle also returns false, a WM_QUIT with code 0 is
        // made up and the loop ends.
        int next = CollectTimers();
        if (next < 0 && !NativeIdle()) {
            msg = {nullptr, WM_QUIT, 0, 0};
            return false;
        }
        NativeWait(next);
    }
}

LRESULT Platform::DispatchMessageW(const MSG& msg) {
    if (!msg.hwnd || !IsWindow(msg.hwnd))
        return 0;
    if (msg.message != WM_PAINT)
        return SendMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    // PaintCount is compared after the call to tell whether the procedure painted.
    std::uint64_t before = PaintCount(msg.hwnd);
    LRESULT r = SendMessageW(msg.hwnd, WM_PAINT, 0, 0);
    // A window procedure that ignores WM_PAINT must not cause an endless stream of them.
    std::lock_guard lock(mutex_);
    if (Window* w = Find(msg.hwnd); w && w->paints == before)
        w->update.clear();
    return r;
}

// WM_NCCREATE returns 1 so creation goes on, and a caption press starts the backend's move drag.
// WM_PAINT clears the update region, so a window that does not paint stops receiving it.
LRESULT Platform::DefWindowProcW(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_NCCREATE:
            return 1;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION)
                BeginMoveDrag(hwnd);
            return 0;
        case WM_PAINT: {
            std::lock_guard lock(mutex_);
            if (Window* w = Find(hwnd))
                w->update.clear();
            return 0;
        }
        default:
            return 0;
    }
}

}  // namespace VKUI
