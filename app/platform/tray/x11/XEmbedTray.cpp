/*
 * Shows the icon in an XEmbed system tray over its own Xlib connection. The constructor opens the
 * display, interns the atoms and finds the tray manager as the owner of
 * _NET_SYSTEM_TRAY_S<screen>. When enabled, it sends a dock request, and a timer gives up if the
 * manager does not embed the icon in time. Dispatch first runs the poller (eventfd, X socket,
 * timer), then handles the X events and finally runs the callbacks queued in pending_, so
 * callbacks always run after event handling. A restarted manager, seen through a MANAGER message
 * or a DestroyNotify, leads to a withdraw and a new dock, and Report queues hostChanged only once
 * settled and only on a change.
 */
#include "app/platform/tray/x11/XEmbedTray.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "app/platform/tray/TrayImageScaling.h"
#include "app/platform/xlib/XErrorTrap.h"

namespace vekora {
namespace {

// These are the message codes of the system tray and XEmbed protocols: REQUEST_DOCK and
// EMBEDDED_NOTIFY are both 0.
constexpr long kRequestDock = 0;
constexpr long kEmbeddedNotify = 0;
// The icon window's size until the manager configures it; after that, Paint uses the size from
// ConfigureNotify.
constexpr int kInitialSize = 22;
// The time Dock waits for the icon to be embedded before the timer withdraws it.
constexpr auto kDockWait = std::chrono::seconds(2);

}  // namespace

// Holds all Xlib state and exists only while the display is open; x_ stays null without a display.
// The destructor frees the icon and colormap under an XErrorTrap that ends before the connection
// closes.
struct XEmbedTray::X {
    Display* dpy = nullptr;
    int screen = 0;
    Window root = None;
    Atom selection = None;
    Atom opcode = None;
    Atom manager = None;
    Atom xembed = None;
    Atom xembedInfo = None;
    Atom trayVisual = None;
    Atom netWmName = None;
    Atom utf8 = None;
    // Whether the RENDER extension exists; Paint composites nothing without it.
    bool render = false;

    // managerWindow is the current selection owner, or None when there is no tray; icon is None
    // while nothing is docked or after a withdraw.
    Window managerWindow = None;
    Window icon = None;
    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = None;
    int width = kInitialSize;
    int height = kInitialSize;
    ~X() {
        if (dpy == nullptr) {
            return;
        }
        {
            XErrorTrap trap(dpy);
            if (icon != None) {
                XDestroyWindow(dpy, icon);
            }
            if (colormap != None) {
                XFreeColormap(dpy, colormap);
            }
        }
        XCloseDisplay(dpy);
    }
};

XEmbedTray::XEmbedTray(TrayOptions options, TrayCallbacks callbacks, bool enabled)
    : options_(std::move(options)), callbacks_(std::move(callbacks)), enabled_(enabled) {
    // The eventfd lets Kick wake the owner's loop when work waits outside the X socket; its
    // handler only drains the counter.
    kickFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    poller_.Add(kickFd_, EPOLLIN, [this](uint32_t) {
        uint64_t n = 0;
        [[maybe_unused]] const ssize_t r = ::read(kickFd_, &n, sizeof n);
    });
    // Without a display, Host() is NoTray and Settled() is true; Report queues that answer and
    // Kick makes the poll fire, so the next Dispatch delivers it.
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        Report();
        Kick();
        return;
    }
    x_ = std::make_unique<X>();
    x_->dpy = dpy;
    x_->screen = DefaultScreen(dpy);
    x_->root = RootWindow(dpy, x_->screen);
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(x_->screen);
    x_->selection = XInternAtom(dpy, selection.c_str(), False);
    x_->opcode = XInternAtom(dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
    x_->manager = XInternAtom(dpy, "MANAGER", False);
    x_->xembed = XInternAtom(dpy, "_XEMBED", False);
    x_->xembedInfo = XInternAtom(dpy, "_XEMBED_INFO", False);
    x_->trayVisual = XInternAtom(dpy, "_NET_SYSTEM_TRAY_VISUAL", False);
    x_->netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    x_->utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    int eventBase = 0;
    int errorBase = 0;
    x_->render = XRenderQueryExtension(dpy, &eventBase, &errorBase);
    // A new tray manager announces itself with a MANAGER message to the root window's
    // StructureNotify listeners.
    XSelectInput(dpy, x_->root, StructureNotifyMask);
    // The X socket only wakes the poller; events are read afterwards by HandleEvents in Dispatch.
    poller_.Add(ConnectionNumber(dpy), EPOLLIN, [](uint32_t) {});
    // The timer acts only while a dock request is still unanswered: it withdraws the icon and
    // reports NoTray.
    dockTimer_ = poller_.AddTimer([this] {
        if (dockPending_ && !docked_) {
            dockPending_ = false;
            std::fprintf(stderr, "tray: the XEmbed system tray did not take the icon\n");
            Withdraw();
            Report();
        }
    });
    // Dock needs managerWindow, so FindManager runs first; it also watches the manager for its
    // DestroyNotify.
    FindManager();
    if (enabled_) {
        Dock();
    }
    // After a dock request, dockPending_ keeps Settled() false, so nothing is reported until the
    // icon is embedded or the timer fires. Kick covers events that Xlib queued during the setup
    // round trips.
    Report();
    Kick();
}

// The display, and with it the icon window, goes before the eventfd is closed.
XEmbedTray::~XEmbedTray() {
    x_.reset();
    if (kickFd_ >= 0) {
        ::close(kickFd_);
    }
}

bool XEmbedTray::Connected() const {
    return x_ != nullptr;
}

unsigned long XEmbedTray::IconWindow() const {
    return x_ ? x_->icon : 0;
}

unsigned long XEmbedTray::ManagerWindow() const {
    return x_ ? x_->managerWindow : 0;
}

TrayHost XEmbedTray::Host() const {
    return docked_ ? TrayHost::XEmbed : TrayHost::NoTray;
}

// False only while enabled, while a manager exists and while a dock request awaits its answer.
bool XEmbedTray::Settled() const {
    return !x_ || !enabled_ || x_->managerWindow == None || docked_ || !dockPending_;
}

void XEmbedTray::Kick() {
    // Xlib may hold events it read during our own requests; the descriptor would not show
    // them, so the eventfd does.
    const bool queued = x_ && XEventsQueued(x_->dpy, QueuedAlready) > 0;
    // Writes only when something is waiting; the poller's eventfd handler reads the count back.
    if (kickFd_ >= 0 && (queued || !pending_.empty())) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t w = ::write(kickFd_, &one, sizeof one);
    }
}

// Callbacks are swapped out before they run, so any that they queue land in the new pending_;
// SetEnabled then calls Kick, which wakes the next round.
void XEmbedTray::Dispatch() {
    poller_.Dispatch();
    if (x_) {
        XErrorTrap trap(x_->dpy);
        HandleEvents();
        XFlush(x_->dpy);
    }
    std::vector<std::function<void()>> ready;
    ready.swap(pending_);
    for (auto& callback : ready) {
        callback();
    }
}

// Enabling reads the manager again, since it may have changed while disabled, and docks; disabling
// withdraws. Report and then Kick deliver hostChanged on the next Dispatch.
void XEmbedTray::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (!x_) {
        return;
    }
    XErrorTrap trap(x_->dpy);
    if (enabled_) {
        FindManager();
        Dock();
    } else {
        Withdraw();
    }
    XFlush(x_->dpy);
    Report();
    Kick();
}

void XEmbedTray::FindManager() {
    Display* dpy = x_->dpy;
    // Grabbed, so that the owner cannot vanish between the query and our interest in its end.
    XGrabServer(dpy);
    x_->managerWindow = XGetSelectionOwner(dpy, x_->selection);
    if (x_->managerWindow != None) {
        XSelectInput(dpy, x_->managerWindow, StructureNotifyMask);
    }
    XUngrabServer(dpy);
    // XSync sends the ungrab and the input selection and waits, so the server does not stay
    // grabbed while the request sits in the output buffer.
    XSync(dpy, False);
}

void XEmbedTray::Dock() {
    // The early return for an existing icon means a repeated MANAGER message from the same manager
    // does not create a second icon.
    if (!enabled_ || x_->managerWindow == None || x_->icon != None) {
        return;
    }
    Display* dpy = x_->dpy;
    // The manager may ask for a visual with alpha; otherwise the icon shares the panel's
    // background (ParentRelative) and is composited over it.
    x_->visual = DefaultVisual(dpy, x_->screen);
    x_->depth = DefaultDepth(dpy, x_->screen);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The manager's _NET_SYSTEM_TRAY_VISUAL is used only when it names a depth-32 visual;
    // otherwise the default visual stays.
    if (XGetWindowProperty(dpy, x_->managerWindow, x_->trayVisual, 0, 1, False, XA_VISUALID, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_VISUALID && format == 32 && count == 1) {
            XVisualInfo wanted{};
            // Xlib hands back format-32 property data as an array of long, hence the unsigned long
            // read.
            wanted.visualid = static_cast<VisualID>(*reinterpret_cast<unsigned long*>(data));
            int found = 0;
            XVisualInfo* info = XGetVisualInfo(dpy, VisualIDMask, &wanted, &found);
            if (info != nullptr && found > 0 && info->depth == 32) {
                x_->visual = info->visual;
                x_->depth = 32;
            }
            if (info != nullptr) {
                XFree(info);
            }
        }
        XFree(data);
    }

    XSetWindowAttributes attributes{};
    unsigned long mask = CWEventMask;
    attributes.event_mask =
        ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask;
    // A visual that differs from the parent's needs its own colormap and an explicit border pixel,
    // or window creation fails with BadMatch; background 0 is fully transparent.
    if (x_->depth == 32) {
        x_->colormap = XCreateColormap(dpy, x_->root, x_->visual, AllocNone);
        attributes.colormap = x_->colormap;
        attributes.background_pixel = 0;
        attributes.border_pixel = 0;
        mask |= CWColormap | CWBackPixel | CWBorderPixel;
    } else {
        // ParentRelative makes XClearWindow in Paint show the panel behind the icon.
        attributes.background_pixmap = ParentRelative;
        mask |= CWBackPixmap;
    }
    x_->width = x_->height = kInitialSize;
    x_->icon = XCreateWindow(dpy, x_->root, 0, 0, kInitialSize, kInitialSize, 0, x_->depth,
                             InputOutput, x_->visual, mask, &attributes);

    // XEMBED_MAPPED in _XEMBED_INFO asks the embedder to map the icon once embedded.
    const long info[2] = {0, 1};  // XEmbed version 0, XEMBED_MAPPED
    XChangeProperty(dpy, x_->icon, x_->xembedInfo, x_->xembedInfo, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);
    XStoreName(dpy, x_->icon, options_.title.c_str());
    XChangeProperty(dpy, x_->icon, x_->netWmName, x_->utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(options_.title.data()),
                    static_cast<int>(options_.title.size()));
    XClassHint classHint{const_cast<char*>("vekora-control-hub"),
                         const_cast<char*>("VekoraDriver")};
    XSetClassHint(dpy, x_->icon, &classHint);
    XSizeHints hints{};
    hints.flags = PMinSize | PBaseSize;
    hints.min_width = hints.min_height = 16;
    hints.base_width = hints.base_height = kInitialSize;
    XSetWMNormalHints(dpy, x_->icon, &hints);

    // The system tray dock request: opcode message to the manager with a timestamp, REQUEST_DOCK
    // and our window.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = x_->managerWindow;
    request.xclient.message_type = x_->opcode;
    request.xclient.format = 32;
    request.xclient.data.l[0] = CurrentTime;
    request.xclient.data.l[1] = kRequestDock;
    request.xclient.data.l[2] = static_cast<long>(x_->icon);
    XSendEvent(dpy, x_->managerWindow, False, NoEventMask, &request);
    XFlush(dpy);
    // dockPending_ stays set until SetDocked(true), Withdraw or the timer clears it.
    dockPending_ = true;
    poller_.Arm(dockTimer_, std::chrono::duration_cast<std::chrono::milliseconds>(kDockWait));
}

void XEmbedTray::Withdraw() {
    // Clearing the wait and disarming the timer first means a given-up request cannot time out
    // later. With the icon gone, a later Dock can create a fresh one.
    dockPending_ = false;
    poller_.Disarm(dockTimer_);
    if (x_ && x_->icon != None) {
        XDestroyWindow(x_->dpy, x_->icon);
        x_->icon = None;
        if (x_->colormap != None) {
            XFreeColormap(x_->dpy, x_->colormap);
            x_->colormap = None;
        }
        XFlush(x_->dpy);
    }
    SetDocked(false);
}

void XEmbedTray::SetDocked(bool docked) {
    docked_ = docked;
    if (docked) {
        dockPending_ = false;
        poller_.Disarm(dockTimer_);
    }
    Report();
}

// If EmbeddedNotify and ReparentNotify both call SetDocked(true), the second call finds XEmbed
// already reported and queues nothing.
void XEmbedTray::Report() {
    if (!Settled()) {
        return;
    }
    const TrayHost now = Host();
    if (everReported_ && now == reported_) {
        return;
    }
    everReported_ = true;
    reported_ = now;
    // now is captured by value, so the callback sees the host as it was when it was queued.
    pending_.push_back([this, now] {
        if (callbacks_.hostChanged) {
            callbacks_.hostChanged(now);
        }
    });
}

void XEmbedTray::HandleEvents() {
    Display* dpy = x_->dpy;
    // XPending flushes and reads the socket, and the loop also takes events that were read while
    // handlers made requests.
    while (XPending(dpy) > 0) {
        XEvent event;
        XNextEvent(dpy, &event);
        switch (event.type) {
            case ClientMessage: {
                const XClientMessageEvent& m = event.xclient;
                // data.l[1] carries the selection atom, so managers for other screens are ignored.
                if (m.window == x_->root && m.message_type == x_->manager &&
                    static_cast<Atom>(m.data.l[1]) == x_->selection) {
                    // A (new) tray manager: dock with it unless our icon is already there.
                    const Window previous = x_->managerWindow;
                    FindManager();
                    // A new manager gets a fresh icon; with the same manager, Dock's early return
                    // keeps the one already there.
                    if (x_->managerWindow != previous) {
                        Withdraw();
                    }
                    Dock();
                } else if (m.window == x_->icon && m.message_type == x_->xembed &&
                           m.data.l[1] == kEmbeddedNotify) {
                    SetDocked(true);
                }
                break;
            }
            case DestroyNotify:
                if (event.xdestroywindow.window == x_->managerWindow && x_->managerWindow != None) {
                    // The tray ended. Its save-set would leave our icon on the root window.
                    x_->managerWindow = None;
                    Withdraw();
                    FindManager();
                    Dock();
                }
                break;
            case ReparentNotify:
                // Being moved to any parent other than the root counts as docked, even if
                // EmbeddedNotify never arrives.
                if (event.xreparent.window == x_->icon && x_->icon != None) {
                    if (event.xreparent.parent != x_->root) {
                        SetDocked(true);
                    } else if (docked_) {
                        // Handed back to the root window: the tray let go of the icon.
                        Withdraw();
                    }
                }
                break;
            case ConfigureNotify:
                if (event.xconfigure.window == x_->icon) {
                    // The tray sets the icon's size; the image is scaled again for it.
                    x_->width = event.xconfigure.width;
                    x_->height = event.xconfigure.height;
                    Paint();
                }
                break;
            case Expose:
                // Only the last Expose of a series repaints.
                if (event.xexpose.window == x_->icon && event.xexpose.count == 0) {
                    Paint();
                }
                break;
            case ButtonPress:
                // Every Button1 press queues activate, so a double click activates twice; the
                // right button acts on release.
                if (event.xbutton.window == x_->icon && event.xbutton.button == Button1) {
                    TrayActivation a{event.xbutton.x_root,
                                     event.xbutton.y_root,
                                     static_cast<uint32_t>(event.xbutton.time),
                                     {}};
                    pending_.push_back([this, a] {
                        if (callbacks_.activate) {
                            callbacks_.activate(a);
                        }
                    });
                }
                break;
            case ButtonRelease:
                if (event.xbutton.window == x_->icon && event.xbutton.button == Button3) {
                    TrayActivation a{event.xbutton.x_root,
                                     event.xbutton.y_root,
                                     static_cast<uint32_t>(event.xbutton.time),
                                     {}};
                    pending_.push_back([this, a] {
                        if (callbacks_.contextMenu) {
                            callbacks_.contextMenu(a);
                        }
                    });
                }
                break;
            default:
                break;
        }
    }
}

void XEmbedTray::Paint() {
    if (!x_ || x_->icon == None || x_->width <= 0 || x_->height <= 0) {
        return;
    }
    Display* dpy = x_->dpy;
    const int w = x_->width;
    const int h = x_->height;
    // Clearing shows the background (the panel, or transparency at depth 32) before compositing;
    // with no usable image, the window stays cleared.
    XClearWindow(dpy, x_->icon);
    const TrayImage* image = PickTrayImage(options_.images, w, h);
    if (image == nullptr) {
        return;
    }
    std::vector<uint32_t> pixels = ScaleTrayImage(*image, w, h);
    if (!x_->render) {
        return;  // every X server of our time has RENDER; without it the icon stays blank
    }
    XRenderPictFormat* dstFormat = XRenderFindVisualFormat(dpy, x_->visual);
    XRenderPictFormat* srcFormat = XRenderFindStandardFormat(dpy, PictStandardARGB32);
    if (dstFormat == nullptr || srcFormat == nullptr) {
        return;
    }
    const Pixmap pixmap = XCreatePixmap(dpy, x_->icon, w, h, 32);
    XImage* ximage = XCreateImage(dpy, x_->visual, 32, ZPixmap, 0,
                                  reinterpret_cast<char*>(pixels.data()), w, h, 32, w * 4);
    if (ximage == nullptr) {
        XFreePixmap(dpy, pixmap);
        return;
    }
    // Our pixels are native 32-bit words.
    const uint32_t probe = 1;
    // The probe's first byte is 1 on little-endian hosts, so the image's byte order matches the
    // vector's words and XPutImage does not swap them.
    ximage->byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
    const GC gc = XCreateGC(dpy, pixmap, 0, nullptr);
    XPutImage(dpy, pixmap, gc, ximage, 0, 0, 0, 0, w, h);
    // XDestroyImage frees data, so the pointer is cleared first to leave the vector's buffer
    // alone.
    ximage->data = nullptr;  // owned by `pixels`
    XDestroyImage(ximage);
    XFreeGC(dpy, gc);
    const Picture src = XRenderCreatePicture(dpy, pixmap, srcFormat, 0, nullptr);
    const Picture dst = XRenderCreatePicture(dpy, x_->icon, dstFormat, 0, nullptr);
    // Render's Over expects premultiplied source pixels, which ScaleTrayImage produces.
    XRenderComposite(dpy, PictOpOver, src, None, dst, 0, 0, 0, 0, 0, 0, w, h);
    XRenderFreePicture(dpy, src);
    XRenderFreePicture(dpy, dst);
    XFreePixmap(dpy, pixmap);
    XFlush(dpy);
}

}  // namespace vekora
