/*
 * When VEKORA_INSPECT names a path, listens on a Unix socket there and answers each connection
 * with a one-line JSON snapshot of the registered windows and their visible control trees.
 * PaintManagers add and remove themselves with Register and Unregister. The listening socket is
 * watched by the Platform, so Serve and Snapshot run wherever the Platform handles that watch. All
 * of this lives in one static State guarded by its mutex. Stop closes the socket and deletes the
 * file.
 */
#include "vkui/core/ControlInspector.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <vector>

#include "vkui/core/MControl.h"
#include "vkui/core/MWindow.h"
#include "vkui/core/PaintManager.h"
#include "vkui/core/TextUtil.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {

// watchedBy and watchId record which Platform instance watches listenFd, so a start under a
// different Platform adds a new watch.
struct State {
    std::mutex lock;
    std::vector<PaintManager*> managers;
    int listenFd = -1;
    std::string path;
    Platform* watchedBy = nullptr;
    int watchId = 0;
};

State& S() {
    static State s;
    return s;
}

void Escape(std::ostringstream& out, const std::string& utf8) {
    out << '"';
    for (unsigned char c : utf8) {
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out << buf;
                } else {
                    out << static_cast<char>(c);
                }
        }
    }
    out << '"';
}

void Rect(std::ostringstream& out, const CRect& r) {
    out << "{\"left\":" << r.left << ",\"top\":" << r.top << ",\"right\":" << r.right
        << ",\"bottom\":" << r.bottom << '}';
}

// Walks depth-first, emitting each control followed by its areas and then its child controls.
// Everything goes into one flat array, with each entry naming its parent's id, and top-level
// entries use parent 0. first is shared through the recursion so commas fall only between entries.
// screen is rect moved by the window origin. A hidden control skips its whole subtree.
void Controls(std::ostringstream& out, bool& first, const std::vector<MControl*>& list,
              unsigned parent, bool areas, CPoint origin) {
    for (MControl* c : list) {
        if (!c->IsVisible())
            continue;  // neither it nor anything inside it shows
        MControl::InspectState st;
        c->Inspect(st);
        const wchar_t* cls = c->GetClassNameW();
        CRect r = c->GetRect();
        CRect screen(r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y);
        out << (first ? "" : ",") << "{\"id\":" << c->GetControlID() << ",\"parent\":" << parent
            << ",\"class\":";
        first = false;
        Escape(out, ToUtf8(cls ? cls : L""));
        out << ",\"area\":" << (areas ? "true" : "false") << ",\"rect\":";
        Rect(out, r);
        out << ",\"screen\":";
        Rect(out, screen);
        // visible is always true because hidden controls were skipped above.
        out << ",\"visible\":true,\"enabled\":" << (c->IsEnabled() ? "true" : "false")
            << ",\"text\":";
        Escape(out, ToUtf8(st.text));
        out << ",\"checked\":" << st.checked << ",\"selected\":" << st.selected << '}';
        Controls(out, first, c->GetAreas(), c->GetControlID(), true, origin);
        Controls(out, first, c->GetControls(), c->GetControlID(), false, origin);
    }
}

// Serves one client per readiness event: it accepts, sends the whole snapshot plus a newline, and
// closes. The listening socket is non-blocking, so an accept with nothing pending returns at once.
void Serve(int listenFd) {
    int fd = accept(listenFd, nullptr, nullptr);
    if (fd < 0)
        return;
    // A client that does not read must not stall the program.
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    std::string doc = ControlInspector::Snapshot() + "\n";
    for (std::size_t sent = 0; sent < doc.size();) {
        // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE. A
        // timeout or error stops the send early.
        ssize_t n = send(fd, doc.data() + sent, doc.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    close(fd);
}

}  // namespace

// A manager that is already registered is not added again.
void ControlInspector::Register(PaintManager* manager) {
    State& s = S();
    std::lock_guard lock(s.lock);
    if (std::find(s.managers.begin(), s.managers.end(), manager) == s.managers.end())
        s.managers.push_back(manager);
}

void ControlInspector::Unregister(PaintManager* manager) {
    State& s = S();
    std::lock_guard lock(s.lock);
    std::erase(s.managers, manager);
}

// Creates the socket only when none is open or the path changed. Otherwise it only adds a watch if
// the current Platform is not the one already watching. Failures are logged to stderr and leave no
// socket open.
void ControlInspector::StartFromEnvironment() {
    const char* path = std::getenv("VEKORA_INSPECT");
    if (!path || !*path)
        return;
    State& s = S();
    std::lock_guard lock(s.lock);
    if (s.listenFd < 0 || s.path != path) {
        if (s.listenFd >= 0)
            close(s.listenFd);
        s.listenFd = -1;
        sockaddr_un addr{};
        // sun_path needs room for the terminating NUL, so a path whose length equals its size is
        // rejected.
        if (std::strlen(path) >= sizeof addr.sun_path) {
            std::fprintf(stderr, "VKUI: VEKORA_INSPECT path too long: %s\n", path);
            return;
        }
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, path);
        // A socket left behind by an earlier run is replaced; any other file is left alone.
        struct stat st {};
        if (lstat(path, &st) == 0 && S_ISSOCK(st.st_mode))
            unlink(path);
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(fd, 8) != 0) {
            std::fprintf(stderr, "VKUI: cannot serve the control tree on %s: %s\n", path,
                         std::strerror(errno));
            if (fd >= 0)
                close(fd);
            return;
        }
        // Limits the socket file to its owner.
        chmod(path, 0600);
        s.listenFd = fd;
        s.path = path;
        // Forces the watch to be set up below for the new socket.
        s.watchedBy = nullptr;
    }
    Platform& p = Platform::Get();
    if (s.watchedBy != &p) {
        int fd = s.listenFd;
        s.watchId = p.WatchFd(fd, POLLIN, [fd](unsigned) { Serve(fd); });
        s.watchedBy = &p;
    }
}

void ControlInspector::Stop() {
    State& s = S();
    std::lock_guard lock(s.lock);
    // Unwatches only when the watching Platform is still the current instance.
    if (s.watchedBy && Platform::HasInstance() && s.watchedBy == &Platform::Get())
        s.watchedBy->UnwatchFd(s.watchId);
    s.watchedBy = nullptr;
    if (s.listenFd >= 0) {
        close(s.listenFd);
        // Removing the file lets a later start bind the same path.
        unlink(s.path.c_str());
    }
    s.listenFd = -1;
    s.path.clear();
}

std::string ControlInspector::Snapshot() {
    std::vector<PaintManager*> managers;
    {
        std::lock_guard lock(S().lock);
        // Copies the list and releases the lock before building, so Register and Unregister are
        // not blocked by the snapshot.
        managers = S().managers;
    }
    Platform& p = Platform::Get();
    std::ostringstream out;
    out << "{\"pid\":" << getpid() << ",\"scale\":" << p.Scale() << ",\"windows\":[";
    bool firstWindow = true;
    for (PaintManager* m : managers) {
        HWND h = m->GetPaintWnd();
        // Managers without a live window are left out.
        if (!h || !p.IsWindow(h))
            continue;
        CRect wr = p.GetWindowRect(h);
        out << (firstWindow ? "" : ",") << "{\"title\":";
        firstWindow = false;
        Escape(out, ToUtf8(p.GetWindowTextW(h)));
        MWindow* w = m->GetMDialog();
        const wchar_t* name = w ? w->GetWindowClassName() : nullptr;
        out << ",\"name\":";
        Escape(out, ToUtf8(name ? name : L""));
        char handle[32];
        // The handle is written as a hex string, and native is whatever NativeHandle returns.
        std::snprintf(handle, sizeof handle, "0x%lx",
                      static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(h)));
        out << ",\"handle\":\"" << handle << "\",\"native\":" << p.NativeHandle(h)
            << ",\"visible\":" << (p.IsWindowVisible(h) ? "true" : "false")
            << ",\"active\":" << (p.GetActiveWindow() == h ? "true" : "false") << ",\"rect\":";
        Rect(out, wr);
        out << ",\"controls\":[";
        bool first = true;
        // Areas come before controls, and both use the window rect's top-left as the origin for
        // screen coordinates.
        Controls(out, first, m->GetAreas(), 0, true, wr.TopLeft());
        Controls(out, first, m->GetControls(), 0, false, wr.TopLeft());
        out << "]}";
    }
    out << "]}";
    return out.str();
}

}  // namespace VKUI
