// Raising the running instance's window on a private Xvfb, without and with a window manager.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/platform/instance/x11/WindowActivation.h"
#include "tests/e2e/services/PrivateBus.h"
#include "tests/e2e/services/PrivateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

namespace vekora {
namespace {

using testing::PrivateDisplay;

// Each test gets a fresh Xvfb through PrivateDisplay, plus one client connection opened from
// DISPLAY. The tests create their windows on this connection and read back map state, focus and
// stacking through it.
class WindowActivationTest : public ::testing::Test {
protected:
    void SetUp() override {
        VEKORA_REQUIRE_PROGRAM("Xvfb");
        display_ = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display_->Running());
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(dpy, nullptr);
        root = DefaultRootWindow(dpy);
    }
    // Closes the connection first and then stops the window manager, if one was started. waitpid
    // reaps the child. wm_ stays -1 when no manager was forked, so the check skips kill; it also
    // skips it when fork itself returned -1.
    void TearDown() override {
        if (dpy != nullptr) {
            XCloseDisplay(dpy);
        }
        if (wm_ > 0) {
            ::kill(wm_, SIGTERM);
            ::waitpid(wm_, nullptr, 0);
        }
    }

    // The window is 200 × 150, has a white background and sits at (x, 50). XSync makes sure the
    // map request has reached the server on return. Under a window manager the map is redirected,
    // so the window can still be unviewable at that point.
    Window MakeWindow(int x) {
        const Window w = XCreateSimpleWindow(dpy, root, x, 50, 200, 150, 0, 0, 0xFFFFFF);
        XStoreName(dpy, w, "activation test");
        XMapWindow(dpy, w);
        XSync(dpy, False);
        return w;
    }

    // Polls every 20 ms for ms / 20 rounds, with one last check after the loop. The default 10000
    // gives 500 rounds; the probe's 500 gives 25. XSync before each check flushes our requests, so
    // done() sees the server's current state.
    template <typename Done>
    bool WaitFor(Done done, int ms = 10000) {
        for (int i = 0; i < ms / 20; ++i) {
            XSync(dpy, False);
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    }

    // The revert mode is read but not used; only the focus window is returned.
    Window Focused() {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(dpy, &focus, &revert);
        return focus;
    }

    // Reads one item of _NET_ACTIVE_WINDOW from the root. Xlib returns format-32 data as longs,
    // which matches Window. The result is None when the property is absent, of another type or
    // empty.
    Window ActiveWindow() {
        const Atom active = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Window w = None;
        if (XGetWindowProperty(dpy, root, active, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr && count == 1) {
            w = *reinterpret_cast<Window*>(data);
        }
        if (data != nullptr) {
            XFree(data);
        }
        return w;
    }

    // The top-level child of the root that holds `w` (its frame under a window manager).
    Window TopLevel(Window w) {
        // Climbs parents until the next one is the root. An unmanaged window is its own top level.
        // A manager's frame is returned in its place. The parent stays None if XQueryTree fails,
        // which ends the loop.
        for (;;) {
            Window r = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned int n = 0;
            XQueryTree(dpy, w, &r, &parent, &children, &n);
            if (children != nullptr) {
                XFree(children);
            }
            if (parent == root || parent == None) {
                return w;
            }
            w = parent;
        }
    }

    // XQueryTree lists the root's children from bottom to top, so the last match wins. The result
    // is a or b, or None when neither top level is a child of the root.
    Window TopmostOf(Window a, Window b) {
        Window r = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int n = 0;
        XQueryTree(dpy, root, &r, &parent, &children, &n);
        Window top = None;
        for (unsigned int i = 0; i < n; ++i) {  // bottom to top
            if (children[i] == TopLevel(a)) {
                top = a;
            } else if (children[i] == TopLevel(b)) {
                top = b;
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return top;
    }

    // The child sends stdout and stderr to /dev/null and execs openbox with session management
    // off. It exits with 127 if exec fails. The parent never checks that status: a failed start
    // only shows up as probes that never get a frame.
    void StartWindowManager() {
        wm_ = ::fork();
        if (wm_ == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The window manager announces itself before it manages windows; it is ready once a
        // probe window gets a frame.
        bool managed = false;
        // At most 20 probes of 500 ms each, about 10 s in all. Each probe is destroyed after its
        // check, whatever the result.
        for (int attempt = 0; attempt < 20 && !managed; ++attempt) {
            const Window probe = MakeWindow(0);
            // A frame shows as TopLevel returning a window other than the probe.
            managed = WaitFor([&] { return TopLevel(probe) != probe; }, 500);
            XDestroyWindow(dpy, probe);
        }
        ASSERT_TRUE(managed) << "openbox did not start managing windows";
    }

    std::unique_ptr<PrivateDisplay> display_;
    Display* dpy = nullptr;
    Window root = None;
    pid_t wm_ = -1;
};

// The two windows overlap (x from 50 to 250 against 100 to 300). Focus goes to other, and ours is
// unmapped. The checks can then only pass if ActivateWindow itself remaps, raises and focuses
// ours.
TEST_F(WindowActivationTest, WithoutAWindowManagerTheWindowIsMappedRaisedAndFocused) {
    const Window ours = MakeWindow(50);
    const Window other = MakeWindow(100);
    XSetInputFocus(dpy, other, RevertToParent, CurrentTime);
    XUnmapWindow(dpy, ours);  // hidden to the tray
    XSync(dpy, False);

    std::string error;
    // The error text fills in only on failure and is streamed into the assertion message.
    ASSERT_TRUE(ActivateWindow(ours, ShowRequest{}, &error)) << error;
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(dpy, ours, &attributes));
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(Focused(), ours);
    // other was created later, so it starts above ours; this checks that ours was raised.
    EXPECT_EQ(TopmostOf(ours, other), ours);
}

TEST_F(WindowActivationTest, UnderAWindowManagerTheActiveWindowRequestBringsBackAMinimisedWindow) {
    VEKORA_REQUIRE_PROGRAM("openbox");
    StartWindowManager();
    const Window ours = MakeWindow(50);
    const Window other = MakeWindow(100);
    // Framed is not enough: openbox maps its frame a moment later, and focusing a window that
    // is not viewable yet is an X error (BadMatch) that ends the test program.
    const auto viewableWindow = [&](Window w) {
        XWindowAttributes a;
        return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
    };
    ASSERT_TRUE(WaitFor([&] {
        return TopLevel(ours) != ours && TopLevel(other) != other && viewableWindow(ours) &&
               viewableWindow(other);
    }));
    // XIconifyWindow asks the window manager, through a WM_CHANGE_STATE message, to iconify the
    // window. The wait that follows confirms that the manager has unmapped it.
    XIconifyWindow(dpy, ours, DefaultScreen(dpy));
    XSetInputFocus(dpy, other, RevertToParent, CurrentTime);
    ASSERT_TRUE(WaitFor([&] {
        XWindowAttributes a;
        return XGetWindowAttributes(dpy, ours, &a) && a.map_state != IsViewable;
    }));

    ASSERT_TRUE(ActivateWindow(ours, ShowRequest{}));
    // The window manager announces the active window, maps and restacks in steps of its own:
    // wait until all three have happened.
    const auto viewable = [&] {
        XWindowAttributes a;
        return XGetWindowAttributes(dpy, ours, &a) && a.map_state == IsViewable;
    };
    // On timeout, the message prints each of the three conditions separately, to show which step
    // the window manager skipped.
    EXPECT_TRUE(WaitFor([&] {
        return ActiveWindow() == ours && viewable() && TopmostOf(ours, other) == ours;
    })) << "active window "
        << ActiveWindow() << ", viewable " << viewable() << ", on top "
        << (TopmostOf(ours, other) == ours);
}

// The window manager decides, as for every application's request: this one does not switch
// desktops for an application, it flags the window as wanting attention instead (a direct raise
// would do neither).
TEST_F(WindowActivationTest, UnderAWindowManagerTheRequestOnAnotherDesktopIsLeftToItsPolicy) {
    VEKORA_REQUIRE_PROGRAM("openbox");
    StartWindowManager();
    const Window ours = MakeWindow(50);
    ASSERT_TRUE(WaitFor([&] { return TopLevel(ours) != ours; }));
    // The user moved the window to the second desktop and works on the first.
    const Atom wmDesktop = XInternAtom(dpy, "_NET_WM_DESKTOP", False);
    const Atom currentDesktop = XInternAtom(dpy, "_NET_CURRENT_DESKTOP", False);
    // Builds an EWMH client message and sends it to the root with the redirect and notify masks,
    // where the window manager receives it. data.l[1] is 2 in both messages; for _NET_WM_DESKTOP
    // this is the source indication for pagers and direct user actions.
    auto send = [&](Window w, Atom type, long value) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = type;
        e.xclient.format = 32;
        e.xclient.data.l[0] = value;
        e.xclient.data.l[1] = 2;
        XSendEvent(dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XSync(dpy, False);
    };
    // Reads one CARDINAL as a long. It returns -1 when the property is absent, so a wait for 0 or
    // 1 cannot pass early.
    auto cardinal = [&](Window w, Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        long value = -1;
        if (XGetWindowProperty(dpy, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr && count == 1) {
            value = *reinterpret_cast<long*>(data);
        }
        if (data != nullptr) {
            XFree(data);
        }
        return value;
    };
    // Desktop indices count from 0: ours goes to desktop 1, then desktop 0 is made current. Each
    // step waits until the manager has written the property back.
    send(ours, wmDesktop, 1);
    ASSERT_TRUE(WaitFor([&] { return cardinal(ours, wmDesktop) == 1; }));
    send(root, currentDesktop, 0);
    ASSERT_TRUE(WaitFor([&] { return cardinal(root, currentDesktop) == 0; }));

    const Atom state = XInternAtom(dpy, "_NET_WM_STATE", False);
    const Atom attention = XInternAtom(dpy, "_NET_WM_STATE_DEMANDS_ATTENTION", False);
    // Reads up to 64 atoms of _NET_WM_STATE and looks for the attention atom. It returns false
    // when the property is missing.
    auto demandsAttention = [&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(dpy, ours, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr) {
            for (unsigned long i = 0; i < count; ++i) {
                found = found || reinterpret_cast<Atom*>(data)[i] == attention;
            }
        }
        if (data != nullptr) {
            XFree(data);
        }
        return found;
    };
    // Checked false beforehand, so the later true can only come from the activation request.
    ASSERT_FALSE(demandsAttention());

    ASSERT_TRUE(ActivateWindow(ours, ShowRequest{}));
    EXPECT_TRUE(WaitFor(demandsAttention));
    // The window must still be on desktop 1, so the manager did not move it to the current
    // desktop.
    EXPECT_EQ(cardinal(ours, wmDesktop), 1);
}

TEST_F(WindowActivationTest, TheLaterStartsStartupIdIsMarkedComplete) {
    const Window ours = MakeWindow(50);
    // A launcher listens for startup-notification messages on the root window.
    Display* listener = XOpenDisplay(nullptr);
    // A second connection plays the launcher. Startup-notification messages are broadcast on the
    // root with PropertyChangeMask, so selecting that mask makes them arrive here.
    XSelectInput(listener, DefaultRootWindow(listener), PropertyChangeMask);
    XSync(listener, False);
    const Atom begin = XInternAtom(listener, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(listener, "_NET_STARTUP_INFO", False);

    ShowRequest request;
    request.startupId = "launcher-7-host-VekoraDriver-1_TIME5000";
    request.time = 5000;
    ASSERT_TRUE(ActivateWindow(ours, request));

    std::string text;
    bool complete = false;
    // Polls for up to about 2 s in 20 ms rounds. Each message carries 20 bytes. A BEGIN message
    // restarts the text, and the first NUL ends it. The expected 52 characters plus the NUL take
    // three messages: 20 + 20 + 12 characters and the NUL.
    for (int i = 0; i < 100 && !complete; ++i) {
        while (XPending(listener) > 0 && !complete) {
            XEvent event;
            XNextEvent(listener, &event);
            if (event.type != ClientMessage ||
                (event.xclient.message_type != begin && event.xclient.message_type != more)) {
                continue;
            }
            if (event.xclient.message_type == begin) {
                text.clear();
            }
            for (int b = 0; b < 20 && !complete; ++b) {
                if (event.xclient.data.b[b] == '\0') {
                    complete = true;
                } else {
                    text += event.xclient.data.b[b];
                }
            }
        }
        if (!complete) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    XCloseDisplay(listener);
    ASSERT_TRUE(complete);
    EXPECT_EQ(text, "remove: ID=\"launcher-7-host-VekoraDriver-1_TIME5000\"");
}

TEST_F(WindowActivationTest, AWindowThatDoesNotExistIsReported) {
    std::string error;
    // The error text must match exactly.
    EXPECT_FALSE(ActivateWindow(0x7FFFFF, ShowRequest{}, &error));
    EXPECT_EQ(error, "no such window");
}

}  // namespace
}  // namespace vekora
