/*
 * Acts as a second X client inside the test process. Each free function opens its own display
 * connection through Conn, reads or changes server state, and closes the connection on return.
 * ReadProperty is the shared property reader behind Describe, ClientList and ReadSelection.
 * ForeignWindow and SelectionOwner keep their connection in an Impl for their whole lifetime, and
 * SelectionOwner answers requests on a thread that polls that connection until the destructor
 * stops and joins it. KeysymBinding changes the server's keyboard map in its constructor and
 * clears the same keycodes in its destructor.
 */
#include "ForeignClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace e2e {

namespace {

// Holds one display connection. dpy is null when XOpenDisplay fails, and every caller checks it
// before any other Xlib call.
struct Conn {
    Conn() : dpy(XOpenDisplay(nullptr)) {}
    ~Conn() {
        if (dpy)
            XCloseDisplay(dpy);
    }
    Display* dpy;
};

// Returning 0 ignores the X error. Xlib's default handler would end the process when a window id
// is unknown or already destroyed.
int Quiet(Display*, XErrorEvent*) {
    return 0;
}

// Returns true when the request succeeds and the property exists. Format-32 data arrive from Xlib
// as an array of C long and are copied into out. 8- or 16-bit data are copied as bytes, and only
// when bytes is given.
bool ReadProperty(Display* dpy, Window w, const char* name, Atom wanted, std::vector<long>& out,
                  std::string* bytes = nullptr) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Atom prop = XInternAtom(dpy, name, False);
    // The length is counted in 32-bit units, so 1 << 22 allows up to 16 MiB, enough to read an
    // icon property whole.
    bool ok = XGetWindowProperty(dpy, w, prop, 0, 1 << 22, False, wanted, &type, &format, &count,
                                 &after, &data) == Success &&
              type != None;
    if (ok && data) {
        if (format == 32)
            out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        else if (bytes)
            bytes->assign(reinterpret_cast<char*>(data), count);
    }
    // Xlib can allocate data even when the property check fails, so it is freed on both paths.
    if (data)
        XFree(data);
    return ok;
}

}  // namespace

// Returns a default WindowFacts, with exists false, when there is no display or the window's
// attributes cannot be read.
WindowFacts Describe(std::uint64_t window) {
    WindowFacts f;
    Conn c;
    if (!c.dpy)
        return f;
    // The handler is installed for the whole process and stays in place after this returns.
    XSetErrorHandler(Quiet);
    auto w = static_cast<Window>(window);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(c.dpy, w, &a))
        return f;
    f.exists = true;
    f.overrideRedirect = a.override_redirect;
    f.viewable = a.map_state == IsViewable;
    Window child;
    // Translating (0, 0) to the root gives the window's position on the screen. a.x and a.y are
    // relative to the parent, which may be a window manager frame.
    XTranslateCoordinates(c.dpy, w, DefaultRootWindow(c.dpy), 0, 0, &f.rootX, &f.rootY, &child);
    f.width = a.width;
    f.height = a.height;
    std::vector<long> longs;
    // _NET_WM_NAME has format 8, so the text lands in netWmName through the bytes argument.
    ReadProperty(c.dpy, w, "_NET_WM_NAME", XInternAtom(c.dpy, "UTF8_STRING", False), longs,
                 &f.netWmName);
    XClassHint cls{};
    // XGetClassHint allocates both strings; they are copied first and then freed.
    if (XGetClassHint(c.dpy, w, &cls)) {
        f.wmClassName = cls.res_name ? cls.res_name : "";
        f.wmClass = cls.res_class ? cls.res_class : "";
        XFree(cls.res_name);
        XFree(cls.res_class);
    }
    if (ReadProperty(c.dpy, w, "_NET_WM_PID", XA_CARDINAL, longs) && !longs.empty())
        f.pid = longs[0];
    if (ReadProperty(c.dpy, w, "_NET_WM_WINDOW_TYPE", XA_ATOM, longs))
        for (long atom : longs) {
            char* n = XGetAtomName(c.dpy, static_cast<Atom>(atom));
            f.types.push_back(n ? n : "");
            XFree(n);
        }
    Window transient = None;
    if (XGetTransientForHint(c.dpy, w, &transient))
        f.transientFor = transient;
    // The type of WM_STATE is the WM_STATE atom itself. Its first element is the state.
    Atom wmState = XInternAtom(c.dpy, "WM_STATE", False);
    if (ReadProperty(c.dpy, w, "WM_STATE", wmState, longs) && !longs.empty())
        f.wmState = longs[0];
    // _NET_WM_ICON starts with width and height and then the pixels. iconCardinals counts the
    // whole property, so 16x16 plus the two header values gives 258.
    if (ReadProperty(c.dpy, w, "_NET_WM_ICON", XA_CARDINAL, longs) && longs.size() >= 2) {
        f.iconCardinals = longs.size();
        f.iconWidth = longs[0];
        f.iconHeight = longs[1];
    }
    Atom motif = XInternAtom(c.dpy, "_MOTIF_WM_HINTS", False);
    // Element 0 holds the Motif flags, and bit value 2 means the decorations field is valid.
    // Element 2 holds the decorations, where 0 means none. For example {2, 0, 0} gives true.
    if (ReadProperty(c.dpy, w, "_MOTIF_WM_HINTS", motif, longs) && longs.size() >= 3)
        f.motifNoDecorations = (longs[0] & 2) && longs[2] == 0;
    return f;
}

// Returns an empty list when there is no display or the root has no _NET_CLIENT_LIST.
std::vector<std::uint64_t> ClientList() {
    Conn c;
    std::vector<long> longs;
    std::vector<std::uint64_t> out;
    if (c.dpy &&
        ReadProperty(c.dpy, DefaultRootWindow(c.dpy), "_NET_CLIENT_LIST", XA_WINDOW, longs))
        for (long w : longs)
            out.push_back(static_cast<std::uint64_t>(w));
    return out;
}

bool CompositorRunning() {
    Conn c;
    if (!c.dpy)
        return false;
    // A compositing manager owns the _NET_WM_CM_Sn selection of its screen, for example
    // _NET_WM_CM_S0 for screen 0.
    std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(c.dpy));
    return XGetSelectionOwner(c.dpy, XInternAtom(c.dpy, name.c_str(), False)) != None;
}

void PaintRoot(std::uint32_t rgb) {
    Conn c;
    if (!c.dpy)
        return;
    Window root = DefaultRootWindow(c.dpy);
    XSetWindowBackground(c.dpy, root, rgb);
    XClearWindow(c.dpy, root);
    // XSync waits until the server has processed the background change and the clear.
    XSync(c.dpy, False);
}

// Returns 0 (None) when there is no display. X may also report PointerRoot here.
std::uint64_t FocusWindow() {
    Conn c;
    Window focus = None;
    int revert = 0;
    if (c.dpy)
        XGetInputFocus(c.dpy, &focus, &revert);
    return focus;
}

// The connection stays open while the window lives; closing a connection destroys the windows it
// created.
struct ForeignWindow::Impl {
    Conn conn;
    Window w = None;
};

// Without a display, w stays None and Id returns 0.
ForeignWindow::ForeignWindow(int x, int y, int width, int height)
    : impl_(std::make_unique<Impl>()) {
    Display* dpy = impl_->conn.dpy;
    if (!dpy)
        return;
    impl_->w =
        XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), x, y, width, height, 0, 0, 0x808080);
    XStoreName(dpy, impl_->w, "another program");
    XSizeHints sh{};
    // USPosition and PPosition ask the window manager to keep x and y rather than place the window
    // itself.
    sh.flags = USPosition | PPosition;
    sh.x = x;
    sh.y = y;
    XSetWMNormalHints(dpy, impl_->w, &sh);
    XWMHints hints{};
    // InputHint with True lets the window manager give this window the focus.
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(dpy, impl_->w, &hints);
    XMapWindow(dpy, impl_->w);
    XSync(dpy, False);
}

ForeignWindow::~ForeignWindow() {
    if (impl_->conn.dpy && impl_->w) {
        XDestroyWindow(impl_->conn.dpy, impl_->w);
        XSync(impl_->conn.dpy, False);
    }
}

std::uint64_t ForeignWindow::Id() const {
    return impl_->w;
}

// stop and owning are atomic because the server thread writes owning and reads stop, while the
// test thread does the reverse.
struct SelectionOwner::Impl {
    Conn conn;
    Window w = None;
    Atom selection = None;
    std::string text;
    std::atomic<bool> stop{false};
    std::atomic<bool> owning{false};
    std::thread server;

    // Polling with a 20 ms limit lets the loop notice stop within about 20 ms. After the
    // constructor, only this thread uses the connection.
    void Serve() {
        Display* dpy = conn.dpy;
        Atom targets = XInternAtom(dpy, "TARGETS", False);
        Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
        while (!stop) {
            if (!XPending(dpy)) {
                pollfd p{ConnectionNumber(dpy), POLLIN, 0};
                poll(&p, 1, 20);
                continue;
            }
            XEvent ev;
            XNextEvent(dpy, &ev);
            // SelectionClear means another client has taken the selection.
            if (ev.type == SelectionClear)
                owning = false;
            if (ev.type != SelectionRequest)
                continue;
            const XSelectionRequestEvent& r = ev.xselectionrequest;
            // The reply echoes the request. Its property stays r.property on success and becomes
            // None to refuse.
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = r.requestor;
            reply.selection = r.selection;
            reply.target = r.target;
            reply.time = r.time;
            reply.property = r.property;
            if (r.target == targets) {
                Atom list[] = {targets, utf8};
                XChangeProperty(dpy, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(list), 2);
            } else if (r.target == utf8) {
                XChangeProperty(dpy, r.requestor, r.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
            } else {
                reply.property = None;  // only UTF-8 offered, as some programs do
            }
            // An event mask of 0 delivers the reply to the client that created the requestor
            // window.
            XSendEvent(dpy, r.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
            XFlush(dpy);
        }
    }
};

SelectionOwner::SelectionOwner(const std::string& selection, const std::string& utf8)
    : impl_(std::make_unique<Impl>()) {
    Display* dpy = impl_->conn.dpy;
    if (!dpy)
        return;
    impl_->text = utf8;
    impl_->w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    impl_->selection = XInternAtom(dpy, selection.c_str(), False);
    XSetSelectionOwner(dpy, impl_->selection, impl_->w, CurrentTime);
    // XGetSelectionOwner makes a round trip, so owning reflects the server's answer at once.
    impl_->owning = XGetSelectionOwner(dpy, impl_->selection) == impl_->w;
    XSync(dpy, False);
    // The lambda captures this. impl_ lives until the destructor has joined the thread.
    impl_->server = std::thread([this] { impl_->Serve(); });
}

// The join finishes before impl_ is destroyed, so the connection closes only after Serve has
// returned. Closing it also destroys the window.
SelectionOwner::~SelectionOwner() {
    impl_->stop = true;
    if (impl_->server.joinable())
        impl_->server.join();
}

bool SelectionOwner::Owning() const {
    return impl_->owning;
}

// Unknown names and keysyms that already have a keycode are skipped. Each remaining keysym goes to
// the highest keycode whose every column is NoSymbol, searching down from maxCode. The map is a
// snapshot taken before any change, so next is lowered after each binding to avoid reusing the
// keycode. With maxCode 255 and 255 and 254 empty, two names get 255 and 254. The loop ends early
// when no empty keycode is left.
KeysymBinding::KeysymBinding(const std::vector<std::string>& names) {
    Conn c;
    if (!c.dpy)
        return;
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(c.dpy, &minCode, &maxCode);
    KeySym* map =
        XGetKeyboardMapping(c.dpy, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    int next = maxCode;
    for (const std::string& name : names) {
        KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol || XKeysymToKeycode(c.dpy, sym) != 0)
            continue;
        // The highest keycode without any symbol.
        for (; next >= minCode; --next) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                empty = empty && map[(next - minCode) * perCode + i] == NoSymbol;
            if (empty)
                break;
        }
        if (next < minCode)
            break;
        KeySym syms[2] = {sym, sym};
        // The same keysym is written in both columns of that one keycode, so Shift does not change
        // the key's symbol.
        XChangeKeyboardMapping(c.dpy, next, 2, syms, 1);
        keycodes_.push_back(next--);
    }
    XFree(map);
    XSync(c.dpy, False);
}

// A fresh connection resets each bound keycode to NoSymbol.
KeysymBinding::~KeysymBinding() {
    Conn c;
    if (!c.dpy)
        return;
    for (int code : keycodes_) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(c.dpy, code, 2, none, 1);
    }
    XSync(c.dpy, False);
}

// A temporary 1x1 window is the requestor, and the owner writes the text into its E2E_READ
// property. The window goes away with the connection.
std::string ReadSelection(const std::string& selection) {
    Conn c;
    if (!c.dpy)
        return {};
    Display* dpy = c.dpy;
    Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    Atom sel = XInternAtom(dpy, selection.c_str(), False);
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom prop = XInternAtom(dpy, "E2E_READ", False);
    XConvertSelection(dpy, sel, utf8, prop, w, CurrentTime);
    XFlush(dpy);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        if (!XPending(dpy)) {
            pollfd p{ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1, 20);
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != SelectionNotify)
            continue;
        // A None property means the owner refused the UTF8_STRING target.
        if (ev.xselection.property == None)
            return {};
        std::vector<long> unused;
        std::string text;
        ReadProperty(dpy, w, "E2E_READ", AnyPropertyType, unused, &text);
        return text;
    }
    return {};
}

}  // namespace e2e
