/*
 * Acts as an X11 system tray for tests. On its own display connection it creates a small panel,
 * optionally advertises a 32-bit visual, takes the _NET_SYSTEM_TRAY_S0 selection and broadcasts
 * MANAGER so that tray icons find it. Dispatch, called from the test's loop, drains the pending
 * events. It embeds each icon that asks to dock into a row of 24-pixel slots and sends that icon
 * the XEmbed embedded notification.
 */
#include "tests/e2e/services/FakeTrayManager.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace vekora::testing {

FakeTrayManager::FakeTrayManager(bool argbVisual) {
    dpy_ = XOpenDisplay(nullptr);
    const int screen = DefaultScreen(dpy_);
    const Window root = RootWindow(dpy_, screen);
    opcode_ = XInternAtom(dpy_, "_NET_SYSTEM_TRAY_OPCODE", False);
    xembed_ = XInternAtom(dpy_, "_XEMBED", False);
    const Atom selection = XInternAtom(dpy_, "_NET_SYSTEM_TRAY_S0", False);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x303030;
    attributes.event_mask = SubstructureNotifyMask;
    panel_ = XCreateWindow(dpy_, root, 100, 0, 300, 24, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XMapWindow(dpy_, panel_);
    if (argbVisual) {
        XVisualInfo info{};
        // The visual property is set only when the server offers a 32-bit TrueColor visual.
        if (XMatchVisualInfo(dpy_, screen, 32, TrueColor, &info)) {
            const unsigned long id = info.visualid;
            XChangeProperty(dpy_, panel_, XInternAtom(dpy_, "_NET_SYSTEM_TRAY_VISUAL", False),
                            XA_VISUALID, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&id), 1);
        }
    }
    XSetSelectionOwner(dpy_, selection, panel_, CurrentTime);
    XEvent announce{};
    announce.xclient.type = ClientMessage;
    announce.xclient.window = root;
    announce.xclient.message_type = XInternAtom(dpy_, "MANAGER", False);
    announce.xclient.format = 32;
    announce.xclient.data.l[0] = CurrentTime;
    announce.xclient.data.l[1] = static_cast<long>(selection);
    announce.xclient.data.l[2] = static_cast<long>(panel_);
    // The announcement goes to the root window with StructureNotifyMask, so that clients waiting
    // for a tray learn the new selection owner.
    XSendEvent(dpy_, root, False, StructureNotifyMask, &announce);
    // XSync makes sure the panel, the selection and the announcement reach the server before the
    // constructor returns.
    XSync(dpy_, False);
}

FakeTrayManager::~FakeTrayManager() {
    XCloseDisplay(dpy_);
}

void FakeTrayManager::Dispatch() {
    while (XPending(dpy_) > 0) {
        XEvent event;
        XNextEvent(dpy_, &event);
        // Only dock requests pass this check: the tray opcode message with opcode 0 in data.l[1],
        // carrying the icon window in data.l[2].
        if (event.type != ClientMessage || event.xclient.message_type != opcode_ ||
            event.xclient.data.l[1] != 0) {
            continue;
        }
        const Window icon = static_cast<Window>(event.xclient.data.l[2]);
        // The slot is the number of icons already docked, so the third icon lands at x 48.
        const int slot = static_cast<int>(docked_.size());
        // Because the icon is in the save set, it is reparented back rather than destroyed if this
        // connection closes.
        XAddToSaveSet(dpy_, icon);
        XReparentWindow(dpy_, icon, panel_, 24 * slot, 0);
        XResizeWindow(dpy_, icon, 24, 24);
        XMapWindow(dpy_, icon);
        XEvent notify{};
        notify.xclient.type = ClientMessage;
        notify.xclient.window = icon;
        notify.xclient.message_type = xembed_;
        notify.xclient.format = 32;
        notify.xclient.data.l[0] = CurrentTime;
        notify.xclient.data.l[1] = 0;  // XEMBED_EMBEDDED_NOTIFY
        notify.xclient.data.l[3] = static_cast<long>(panel_);
        XSendEvent(dpy_, icon, False, NoEventMask, &notify);
        XSync(dpy_, False);
        docked_.push_back(icon);
    }
}

}  // namespace vekora::testing
