/*
 * Acts as a second X program inside the test process, with each piece on its own Xlib connection.
 * ForeignSelection owns a selection through an unmapped 1×1 window and answers conversion requests
 * from a background thread. Its destructor stops and joins that thread before it destroys the
 * window and closes the display. KeysymBinding assigns each keysym that has no keycode to an empty
 * keycode, searching down from the top of the range, and its destructor clears those keycodes on a
 * new connection. WindowManagerRunning only reads one property of the root window.
 */
#include "XClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <thread>

namespace e2e_controls {

struct ForeignSelection::Impl {
    Display* dpy = nullptr;
    Window win = 0;
    Atom selection = 0, utf8 = 0, targets = 0;
    std::string text;
    std::atomic<bool> owning{false};
    std::atomic<bool> stop{false};
    std::thread thread;

    void Serve() {
        while (!stop) {
            // The 50 ms poll timeout lets the loop see `stop` within about 50 ms even when no
            // events arrive; XPending then drains everything queued.
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, 50);
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                // Another client took the selection, so Owning() now reports false.
                if (ev.type == SelectionClear) {
                    owning = false;
                } else if (ev.type == SelectionRequest) {
                    XSelectionRequestEvent& r = ev.xselectionrequest;
                    XEvent reply{};
                    reply.xselection.type = SelectionNotify;
                    reply.xselection.requestor = r.requestor;
                    reply.xselection.selection = r.selection;
                    reply.xselection.target = r.target;
                    reply.xselection.time = r.time;
                    reply.xselection.property = None;
                    // Older requestors send property None; as ICCCM specifies, the target atom is
                    // then used as the property.
                    Atom prop = r.property == None ? r.target : r.property;
                    // TARGETS is answered with two atoms in 32-bit format. UTF8_STRING and STRING
                    // both receive the same raw UTF-8 bytes. Any other target keeps property None,
                    // which tells the requestor that the conversion was refused.
                    if (r.target == targets) {
                        Atom list[2] = {targets, utf8};
                        XChangeProperty(dpy, r.requestor, prop, XA_ATOM, 32, PropModeReplace,
                                        reinterpret_cast<unsigned char*>(list), 2);
                        reply.xselection.property = prop;
                    } else if (r.target == utf8 || r.target == XA_STRING) {
                        XChangeProperty(dpy, r.requestor, prop, r.target, 8, PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
                        reply.xselection.property = prop;
                    }
                    // An empty event mask sends the reply to the client that created the requestor
                    // window.
                    XSendEvent(dpy, r.requestor, False, 0, &reply);
                    XFlush(dpy);
                }
            }
        }
    }
};

ForeignSelection::ForeignSelection(const std::string& selection, const std::string& utf8)
    : impl_(std::make_unique<Impl>()) {
    Impl& i = *impl_;
    i.dpy = XOpenDisplay(nullptr);
    if (!i.dpy)
        return;
    i.text = utf8;
    i.win = XCreateSimpleWindow(i.dpy, DefaultRootWindow(i.dpy), 0, 0, 1, 1, 0, 0, 0);
    i.selection = XInternAtom(i.dpy, selection.c_str(), False);
    i.utf8 = XInternAtom(i.dpy, "UTF8_STRING", False);
    i.targets = XInternAtom(i.dpy, "TARGETS", False);
    // XSetSelectionOwner reports no failure, so ownership is read back after XSync.
    XSetSelectionOwner(i.dpy, i.selection, i.win, CurrentTime);
    XSync(i.dpy, False);
    i.owning = XGetSelectionOwner(i.dpy, i.selection) == i.win;
    // The thread starts last, so Serve sees every field already set. Capturing `i` by reference is
    // sound because Impl lives on the heap for as long as the object does.
    i.thread = std::thread([&i] { i.Serve(); });
}

ForeignSelection::~ForeignSelection() {
    Impl& i = *impl_;
    if (!i.dpy)
        return;
    // The thread must be joined before the window and display go away, because Serve uses the
    // display.
    i.stop = true;
    if (i.thread.joinable())
        i.thread.join();
    XDestroyWindow(i.dpy, i.win);
    XCloseDisplay(i.dpy);
}

bool ForeignSelection::Owning() const {
    return impl_->owning;
}

// Skips any name that does not parse or that already reaches a keycode. Each later name keeps
// searching downwards from where the previous one stopped, and the search ends when the range is
// used up.
KeysymBinding::KeysymBinding(const std::vector<std::string>& names) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return;
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(dpy, &minCode, &maxCode);
    KeySym* map =
        XGetKeyboardMapping(dpy, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    int code = maxCode;
    for (const std::string& name : names) {
        KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol || XKeysymToKeycode(dpy, sym) != 0)
            continue;
        // Downwards from the top for a keycode that types nothing yet.
        auto unused = [&](int k) {
            for (int j = 0; j < perCode; ++j)
                if (map[(k - minCode) * perCode + j] != NoSymbol)
                    return false;
            return true;
        };
        while (code >= minCode && !unused(code))
            --code;
        if (code < minCode)
            break;
        // Puts the keysym in both the unshifted and shifted positions of one keycode, so it types
        // the same symbol with or without Shift.
        KeySym syms[2] = {sym, sym};
        XChangeKeyboardMapping(dpy, code, 2, syms, 1);
        keycodes_.push_back(code--);
    }
    XFree(map);
    XSync(dpy, False);
    XCloseDisplay(dpy);
}

KeysymBinding::~KeysymBinding() {
    // Runs on a fresh connection because the constructor closed its own connection; each bound
    // keycode gets NoSymbol in both positions.
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return;
    for (int code : keycodes_) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(dpy, code, 2, none, 1);
    }
    XSync(dpy, False);
    XCloseDisplay(dpy);
}

bool WindowManagerRunning() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    // Only-if-exists is True, so a server that never interned the atom reports that no window
    // manager is running.
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    if (check != None) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type,
                               &format, &n, &after, &data) == Success &&
            data) {
            // One window id on the root window counts as announced; the check window's own copy of
            // the property is not read.
            found = n == 1;
            XFree(data);
        }
    }
    XCloseDisplay(dpy);
    return found;
}

}  // namespace e2e_controls
