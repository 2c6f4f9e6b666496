/*
 * Raises a window of this program over a private display connection that is opened and closed on
 * each call. After checking under an error trap that the window exists, it creates a 1x1
 * input-only helper window. The helper supplies the server time when the request carries none and
 * is the window named in startup-notification messages. The window is then activated through an
 * EWMH request if a window manager advertises one, or mapped, raised and focused directly, and the
 * helper is destroyed.
 */
#include "app/platform/instance/x11/WindowActivation.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

#include "app/platform/xlib/XErrorTrap.h"

namespace vekora {
namespace {

// True only when _NET_SUPPORTING_WM_CHECK on the root names a window that still exists and
// _NET_SUPPORTED lists _NET_ACTIVE_WINDOW; the trap turns a stale check window's BadWindow into
// false.
bool SupportsActiveWindow(Display* dpy, Window root) {
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
    const Atom active = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A window manager is running when the check window it names exists.
    if (XGetWindowProperty(dpy, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) != Success ||
        data == nullptr || count != 1) {
        if (data != nullptr) {
            XFree(data);
        }
        return false;
    }
    const Window wm = *reinterpret_cast<Window*>(data);
    XFree(data);
    XWindowAttributes attributes;
    {
        XErrorTrap trap(dpy);
        if (!XGetWindowAttributes(dpy, wm, &attributes) || trap.Sync() != 0) {
            return false;
        }
    }
    if (XGetWindowProperty(dpy, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                           &after, &data) != Success ||
        data == nullptr) {
        return false;
    }
    bool found = false;
    const auto* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) {
        found = atoms[i] == active;
    }
    XFree(data);
    return found;
}

// The server's current time, learnt from a property change on a window of our own.
Time ServerTime(Display* dpy, Window own) {
    const Atom atom = XInternAtom(dpy, "_VEKORA_TIME", False);
    // Appending zero bytes still produces a PropertyNotify. The helper selected PropertyChangeMask
    // when it was created, so XWindowEvent blocks until it arrives and returns its timestamp.
    XChangeProperty(dpy, own, atom, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(dpy, own, PropertyChangeMask, &event);
    return event.xproperty.time;
}

// "remove: ID=..." for the startup-notification listeners on the root window, in 20-byte
// pieces (the first as _NET_STARTUP_INFO_BEGIN), ending with the terminating zero byte.
void CompleteStartup(Display* dpy, Window root, Window own, const std::string& startupId) {
    const std::string message = "remove: ID=\"" + startupId + "\"";
    const Atom begin = XInternAtom(dpy, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(dpy, "_NET_STARTUP_INFO", False);
    // The terminating zero is counted. An id "a" gives a 14-character message, 15 bytes, sent as
    // one event. A 20-character id gives 34 bytes, sent as pieces of 20 and 14.
    const size_t total = message.size() + 1;
    for (size_t at = 0; at < total; at += 20) {
        // Zero-initialised, so a last piece shorter than 20 bytes is padded with zeros.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = own;
        event.xclient.message_type = at == 0 ? begin : more;
        event.xclient.format = 8;
        const size_t n = std::min<size_t>(20, total - at);
        std::memcpy(event.xclient.data.b, message.c_str() + at, n);
        XSendEvent(dpy, root, False, PropertyChangeMask, &event);
    }
}

}  // namespace

bool ActivateWindow(unsigned long window, const ShowRequest& request, std::string* error) {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        if (error != nullptr) {
            *error = "cannot open the X display";
        }
        return false;
    }
    bool ok = true;
    {
        XErrorTrap trap(dpy);
        const Window root = DefaultRootWindow(dpy);
        XWindowAttributes attributes;
        // The trap catches the BadWindow a missing window raises; Sync makes the error visible
        // before the decision.
        if (!XGetWindowAttributes(dpy, window, &attributes) || trap.Sync() != 0) {
            ok = false;
            if (error != nullptr) {
                *error = "no such window";
            }
        } else {
            XSetWindowAttributes own{};
            own.event_mask = PropertyChangeMask;
            const Window helper = XCreateWindow(dpy, root, -1, -1, 1, 1, 0, 0, InputOnly,
                                                CopyFromParent, CWEventMask, &own);
            // A request time of 0 means unknown, so a fresh server timestamp is fetched through
            // the helper instead.
            const Time time = request.time != 0 ? request.time : ServerTime(dpy, helper);
            if (SupportsActiveWindow(dpy, root)) {
                XEvent event{};
                event.xclient.type = ClientMessage;
                event.xclient.window = window;
                event.xclient.message_type = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
                event.xclient.format = 32;
                event.xclient.data.l[0] = 1;  // the request comes from an application
                event.xclient.data.l[1] = static_cast<long>(time);
                // No currently active window is named.
                event.xclient.data.l[2] = 0;
                // Sent to the root with both substructure masks, the way EWMH requests reach the
                // window manager.
                XSendEvent(dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                           &event);
            } else {
                XMapRaised(dpy, window);
                // Sync so the map request has been processed before map_state is read back.
                XSync(dpy, False);
                // Focus goes only to a viewable window.
                XWindowAttributes now;
                if (XGetWindowAttributes(dpy, window, &now) && now.map_state == IsViewable) {
                    XSetInputFocus(dpy, window, RevertToParent, time);
                }
            }
            if (!request.startupId.empty()) {
                CompleteStartup(dpy, root, helper, request.startupId);
            }
            XDestroyWindow(dpy, helper);
        }
    }
    XCloseDisplay(dpy);
    return ok;
}

}  // namespace vekora
