#include "app/platform/rawinput/x11/XInputRawReader.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <vector>

#include "app/platform/xlib/XErrorTrap.h"

namespace vekora {

struct XInputRawReader::X {
    Display* dpy = nullptr;
    Window root = None;
    int xiOpcode = 0;
    int xkbEvent = 0;
    int group = 0;
    int watch = 0;
    ~X() {
        if (dpy != nullptr) {
            XCloseDisplay(dpy);
        }
    }
};

XInputRawReader::XInputRawReader(Callback callback) : callback_(std::move(callback)) {
    kickFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    poller_.Add(kickFd_, EPOLLIN, [this](uint32_t) {
        uint64_t n = 0;
        [[maybe_unused]] const ssize_t r = ::read(kickFd_, &n, sizeof n);
    });
}

XInputRawReader::~XInputRawReader() {
    if (x_ && running_) {
        XErrorTrap trap(x_->dpy);
        Select(false);
    }
    x_.reset();
    if (kickFd_ >= 0) {
        ::close(kickFd_);
    }
}

bool XInputRawReader::Connect() {
    if (x_) {
        return true;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        error_ = "cannot open the X display";
        return false;
    }
    auto x = std::make_unique<X>();
    x->dpy = dpy;
    x->root = DefaultRootWindow(dpy);
    int event = 0;
    int error = 0;
    if (!XQueryExtension(dpy, "XInputExtension", &x->xiOpcode, &event, &error)) {
        error_ = "the X server has no XInput extension";
        return false;
    }
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(dpy, &major, &minor) != Success || major < 2) {
        error_ = "the X server does not offer XInput 2";
        return false;
    }
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    int xkbOpcode = 0;
    int xkbError = 0;
    if (XkbQueryExtension(dpy, &xkbOpcode, &x->xkbEvent, &xkbError, &xkbMajor, &xkbMinor)) {
        XkbSelectEventDetails(dpy, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask,
                              XkbGroupStateMask);
        XkbSelectEvents(dpy, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                        XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    }
    x_ = std::move(x);
    x_->watch = poller_.Add(ConnectionNumber(dpy), EPOLLIN, [](uint32_t) {});
    return true;
}

bool XInputRawReader::Start() {
    if (running_) {
        return true;
    }
    if (!Connect()) {
        return false;
    }
    XErrorTrap trap(x_->dpy);
    XkbStateRec state{};
    if (XkbGetState(x_->dpy, XkbUseCoreKbd, &state) == Success) {
        x_->group = state.group;
    }
    // What is held right now: its release belongs to the recording.
    std::set<int> keys;
    char keymap[32] = {};
    XQueryKeymap(x_->dpy, keymap);
    for (int code = 8; code < 256; ++code) {
        if (keymap[code / 8] & (1 << (code % 8))) {
            keys.insert(code);
        }
    }
    std::set<int> buttons;
    Window rootReturn = None;
    Window child = None;
    int rx = 0;
    int ry = 0;
    int wx = 0;
    int wy = 0;
    unsigned int mask = 0;
    if (XQueryPointer(x_->dpy, x_->root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask)) {
        const unsigned int buttonMasks[] = {Button1Mask, Button2Mask, Button3Mask};
        for (int b = 0; b < 3; ++b) {
            if (mask & buttonMasks[b]) {
                buttons.insert(b + 1);
            }
        }
    }
    tracker_.Reset(std::move(keys), std::move(buttons));
    Select(true);
    if (trap.Sync() != 0) {
        error_ = "the X server refused the raw input selection";
        return false;
    }
    running_ = true;
    Kick();
    return true;
}

void XInputRawReader::Stop() {
    if (!running_) {
        return;
    }
    running_ = false;
    XErrorTrap trap(x_->dpy);
    Select(false);
}

void XInputRawReader::Select(bool on) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
    }
    XIEventMask mask{};
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(x_->dpy, x_->root, &mask, 1);
    XFlush(x_->dpy);
}

void XInputRawReader::Dispatch() {
    poller_.Dispatch();
    if (!x_) {
        return;
    }
    std::vector<RawInputRecord> records;
    {
        XErrorTrap trap(x_->dpy);
        Display* dpy = x_->dpy;
        while (XPending(dpy) > 0) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type == x_->xkbEvent && x_->xkbEvent != 0) {
                const auto& xkb = reinterpret_cast<const XkbAnyEvent&>(event);
                if (xkb.xkb_type == XkbStateNotify) {
                    x_->group = reinterpret_cast<const XkbStateNotifyEvent&>(event).group;
                } else if (xkb.xkb_type == XkbMapNotify || xkb.xkb_type == XkbNewKeyboardNotify) {
                    XkbRefreshKeyboardMapping(reinterpret_cast<XkbMapNotifyEvent*>(&event));
                }
                continue;
            }
            if (event.type == MappingNotify) {
                XRefreshKeyboardMapping(&event.xmapping);
                continue;
            }
            if (event.type != GenericEvent || event.xcookie.extension != x_->xiOpcode ||
                !XGetEventData(dpy, &event.xcookie)) {
                continue;
            }
            const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
            const int type = event.xcookie.evtype;
            std::optional<RawInputEvent> decoded;
            RawInputRecord record;
            record.time = static_cast<uint32_t>(raw->time);
            if (!running_) {
                // Selected off, but already on its way.
            } else if (type == XI_RawKeyPress || type == XI_RawKeyRelease) {
                decoded =
                    tracker_.Key(raw->detail, type == XI_RawKeyPress, LayoutCharacter(raw->detail));
            } else if (type == XI_RawButtonPress || type == XI_RawButtonRelease) {
                decoded = tracker_.Button(raw->detail, type == XI_RawButtonPress);
                if (decoded) {
                    Window rootReturn = None;
                    Window child = None;
                    int wx = 0;
                    int wy = 0;
                    unsigned int mask = 0;
                    record.hasPosition =
                        XQueryPointer(dpy, x_->root, &rootReturn, &child, &record.rootX,
                                      &record.rootY, &wx, &wy, &mask) != 0;
                }
            }
            XFreeEventData(dpy, &event.xcookie);
            if (decoded) {
                record.event = std::move(*decoded);
                records.push_back(std::move(record));
            }
        }
    }
    for (const RawInputRecord& record : records) {
        if (callback_) {
            callback_(record);
        }
    }
}

char32_t XInputRawReader::LayoutCharacter(int keycode) const {
    const KeySym keysym = XkbKeycodeToKeysym(x_->dpy, static_cast<KeyCode>(keycode), x_->group, 0);
    if (keysym == NoSymbol) {
        return 0;
    }
    return xkb_keysym_to_utf32(xkb_keysym_to_upper(static_cast<xkb_keysym_t>(keysym)));
}

void XInputRawReader::Kick() {
    if (x_ && XEventsQueued(x_->dpy, QueuedAlready) > 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t w = ::write(kickFd_, &one, sizeof one);
    }
}

}  // namespace vekora
