// The XEmbed tray fallback and DesktopTray's choice between the two kinds of tray, on a private
// Xvfb with a fake XEmbed tray manager (and a private session bus for the StatusNotifierItem).
// gtest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <memory>

#include "app/platform/tray/x11/DesktopTray.h"
#include "app/platform/tray/x11/XEmbedTray.h"
#include "tests/e2e/services/FakeStatusWatcher.h"
#include "tests/e2e/services/FakeTrayManager.h"
#include "tests/e2e/services/PrivateBus.h"
#include "tests/e2e/services/PrivateDisplay.h"
#include "tests/e2e/services/Pump.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace vekora {
namespace {

using testing::FakeStatusWatcher;
using testing::FakeTrayManager;
using testing::PrivateBus;
using testing::PrivateDisplay;
using testing::PumpAll;
using testing::PumpFor;

// Pixels are ARGB with alpha in the top byte: kRed is opaque red and kClear is fully transparent.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kClear = 0x00000000u;

// An 8 × 8 icon: red with a transparent one-pixel border.
TrayOptions RedIcon() {
    TrayOptions options;
    TrayImage image{8, 8, std::vector<uint32_t>(64, kRed)};
    for (int i = 0; i < 8; ++i) {
        image.argb[i] = image.argb[56 + i] = image.argb[i * 8] = image.argb[i * 8 + 7] = kClear;
    }
    options.images.push_back(image);
    return options;
}

// The callbacks record every activation, menu request and host change in order, so the tests can
// compare whole sequences.
class XEmbedTrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        VEKORA_REQUIRE_PROGRAM("Xvfb");
        display_ = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display_->Running());
        dpy_ = XOpenDisplay(nullptr);
        ASSERT_NE(dpy_, nullptr);
    }
    void TearDown() override {
        if (dpy_ != nullptr) {
            XCloseDisplay(dpy_);
        }
    }

    TrayCallbacks Callbacks() {
        TrayCallbacks callbacks;
        callbacks.activate = [this](const TrayActivation& a) { activations.push_back(a); };
        callbacks.contextMenu = [this](const TrayActivation& a) { menus.push_back(a); };
        callbacks.hostChanged = [this](TrayHost h) { hosts.push_back(h); };
        return callbacks;
    }

    // Pumps the tray together with whichever fakes exist. A test that never created a manager or
    // watcher, or has reset one, leaves it out. The default limit is 3000 ms.
    template <typename Done>
    bool Pump(EventSource& tray, Done done, int ms = 3000) {
        std::vector<EventSource*> sources{&tray};
        if (manager) {
            sources.push_back(manager.get());
        }
        if (watcher) {
            sources.push_back(&watcher->Source());
        }
        return PumpAll(sources, done, ms);
    }

    // Returns None if XQueryTree fails, for example on a destroyed window.
    Window Parent(Window w) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(dpy_, w, &root, &parent, &children, &count)) {
            return None;
        }
        if (children != nullptr) {
            XFree(children);
        }
        return parent;
    }

    // The first XSync delivers earlier errors to the old handler. The no-op handler keeps the
    // expected BadWindow from reaching the default handler, and the second XSync collects that
    // error before the old handler is restored. The result is whether XGetWindowAttributes
    // succeeded.
    bool Exists(Window w) {
        XWindowAttributes attributes;
        XSync(dpy_, False);
        auto* old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const bool ok = XGetWindowAttributes(dpy_, w, &attributes) != 0;
        XSync(dpy_, False);
        XSetErrorHandler(old);
        return ok;
    }

    // Returns the low 24 bits of one pixel. 0xDEADBEEF has bits above 24, so a failed XGetImage
    // can never equal a real colour.
    unsigned long Pixel(Window w, int x, int y) {
        XImage* image = XGetImage(dpy_, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0xDEADBEEF;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    // Moves the pointer to (12, 12) inside the window, then presses and releases the button. The
    // matching root coordinates are kept so the tests can compare them with the callback's
    // position.
    void Click(Window w, unsigned button) {
        int x = 0;
        int y = 0;
        Window child = None;
        XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 12, 12, &x, &y, &child);
        XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
        XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
        XSync(dpy_, False);
        clickX = x;
        clickY = y;
    }

    std::unique_ptr<PrivateDisplay> display_;
    Display* dpy_ = nullptr;
    std::unique_ptr<FakeTrayManager> manager;
    std::unique_ptr<FakeStatusWatcher> watcher;
    std::vector<TrayActivation> activations;
    std::vector<TrayActivation> menus;
    std::vector<TrayHost> hosts;
    int clickX = 0;
    int clickY = 0;
};

TEST_F(XEmbedTrayTest, DocksInTheTrayAndPaintsTheIconOverThePanel) {
    manager = std::make_unique<FakeTrayManager>();
    XEmbedTray tray(RedIcon(), Callbacks());
    ASSERT_TRUE(tray.Connected());
    ASSERT_TRUE(Pump(tray, [&] { return tray.Host() == TrayHost::XEmbed; }));
    EXPECT_TRUE(tray.Settled());
    EXPECT_EQ(hosts, std::vector<TrayHost>{TrayHost::XEmbed});
    // Exactly one window is docked, and it is the tray's icon window, reparented into the fake
    // panel.
    ASSERT_EQ(manager->Docked().size(), 1u);
    EXPECT_EQ(manager->Docked()[0], tray.IconWindow());
    EXPECT_EQ(Parent(tray.IconWindow()), manager->Panel());

    // Scaled to the 24 × 24 slot: red inside, the panel's grey through the transparent border.
    ASSERT_TRUE(Pump(tray, [&] { return Pixel(tray.IconWindow(), 12, 12) == 0xFF0000; }))
        << std::hex << Pixel(tray.IconWindow(), 12, 12);
    // (0, 0) falls in the transparent border, so the panel's grey must show through there.
    EXPECT_EQ(Pixel(tray.IconWindow(), 0, 0), 0x303030u);
}

TEST_F(XEmbedTrayTest, ALeftPressActivatesAndARightReleaseAsksForTheMenu) {
    manager = std::make_unique<FakeTrayManager>();
    XEmbedTray tray(RedIcon(), Callbacks());
    ASSERT_TRUE(Pump(tray, [&] { return tray.Host() == TrayHost::XEmbed; }));
    PumpFor({&tray, manager.get()}, 100);  // mapped and sized

    Click(tray.IconWindow(), 1);
    ASSERT_TRUE(Pump(tray, [&] { return !activations.empty(); }));
    EXPECT_EQ(activations[0].x, clickX);
    EXPECT_EQ(activations[0].y, clickY);
    EXPECT_NE(activations[0].time, 0u);  // the click's server time, for raising the window
    EXPECT_TRUE(menus.empty());

    Click(tray.IconWindow(), 3);
    ASSERT_TRUE(Pump(tray, [&] { return !menus.empty(); }));
    EXPECT_EQ(menus[0].x, clickX);
    // The right click must not also count as an activation.
    EXPECT_EQ(activations.size(), 1u);
}

TEST_F(XEmbedTrayTest, ARestartedTrayGetsTheIconAgainAndNoneIsLeftOnTheDesktop) {
    manager = std::make_unique<FakeTrayManager>();
    XEmbedTray tray(RedIcon(), Callbacks());
    ASSERT_TRUE(Pump(tray, [&] { return tray.Host() == TrayHost::XEmbed; }));
    const Window first = tray.IconWindow();

    // Destroying the fake manager must make the tray report NoTray and destroy its old icon
    // window.
    manager.reset();  // the panel crashes; its save-set hands our window to the root
    ASSERT_TRUE(Pump(tray, [&] { return tray.Host() == TrayHost::NoTray; }));
    EXPECT_FALSE(Exists(first)) << "the old icon window was left behind";
    EXPECT_EQ(hosts, (std::vector<TrayHost>{TrayHost::XEmbed, TrayHost::NoTray}));

    // A new manager appears; the same tray must dock again without being rebuilt.
    manager = std::make_unique<FakeTrayManager>();
    ASSERT_TRUE(Pump(tray, [&] { return tray.Host() == TrayHost::XEmbed; }));
    ASSERT_EQ(manager->Docked().size(), 1u);
    EXPECT_EQ(manager->Docked()[0], tray.IconWindow());
    EXPECT_EQ(hosts.back(), TrayHost::XEmbed);
}

TEST_F(XEmbedTrayTest, WithoutATrayManagerThereIsNoTrayUntilOneStarts) {
    XEmbedTray tray(RedIcon(), Callbacks());
    // With no manager present, the tray is already settled at construction. It reports NoTray
    // through the callback and has no icon window (0).
    EXPECT_TRUE(tray.Settled());
    ASSERT_TRUE(Pump(tray, [&] { return !hosts.empty(); }));
    EXPECT_EQ(hosts, std::vector<TrayHost>{TrayHost::NoTray});
    EXPECT_EQ(tray.IconWindow(), 0u);

    manager = std::make_unique<FakeTrayManager>();
    ASSERT_TRUE(Pump(tray, [&] { return tray.Host() == TrayHost::XEmbed; }));
}

TEST_F(XEmbedTrayTest, UsesTheTraysVisualWithAlphaWhenOffered) {
    // The manager offers a 32-bit visual, so the icon window must be created with depth 32.
    manager = std::make_unique<FakeTrayManager>(/*argbVisual=*/true);
    XEmbedTray tray(RedIcon(), Callbacks());
    ASSERT_TRUE(Pump(tray, [&] { return tray.Host() == TrayHost::XEmbed; }));
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(dpy_, tray.IconWindow(), &attributes));
    EXPECT_EQ(attributes.depth, 32);
}

TEST_F(XEmbedTrayTest, WithoutADisplayThereIsNoTray) {
    ::setenv("DISPLAY", ":99999", 1);
    // Only the constructor sees the unreachable display. DISPLAY is restored before any further
    // use.
    XEmbedTray tray(RedIcon(), Callbacks());
    ::setenv("DISPLAY", display_->Name().c_str(), 1);
    EXPECT_FALSE(tray.Connected());
    EXPECT_TRUE(tray.Settled());
    // Even without a connection, the tray still reports NoTray once through the callback.
    ASSERT_TRUE(PumpAll(
        {&tray}, [&] { return !hosts.empty(); }, 1000));
    EXPECT_EQ(hosts, std::vector<TrayHost>{TrayHost::NoTray});
}

class DesktopTrayTest : public XEmbedTrayTest {
protected:
    // Returns early when the base SetUp failed or skipped, because there is then no display to
    // build on. The private session bus hosts the fake StatusNotifier watcher.
    void SetUp() override {
        XEmbedTrayTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        VEKORA_REQUIRE_PROGRAM("dbus-daemon");
        bus_ = std::make_unique<PrivateBus>();
    }
    std::unique_ptr<PrivateBus> bus_;
};

TEST_F(DesktopTrayTest, PrefersTheStatusNotifierHostAndLeavesTheXEmbedTrayEmpty) {
    manager = std::make_unique<FakeTrayManager>();
    watcher = std::make_unique<FakeStatusWatcher>();
    DesktopTray tray(RedIcon(), Callbacks());
    ASSERT_TRUE(Pump(tray, [&] { return tray.Settled() && !hosts.empty(); }));
    // After the tray settles, the XEmbed side gets another 200 ms. An icon docked late would still
    // show up in Docked().
    PumpFor({&tray, manager.get(), &watcher->Source()}, 200);
    EXPECT_EQ(tray.Host(), TrayHost::StatusNotifier);
    EXPECT_EQ(hosts, std::vector<TrayHost>{TrayHost::StatusNotifier});
    EXPECT_TRUE(manager->Docked().empty());
}

TEST_F(DesktopTrayTest, FallsBackToXEmbedWhileNoStatusNotifierHostExists) {
    manager = std::make_unique<FakeTrayManager>();
    DesktopTray tray(RedIcon(), Callbacks());
    ASSERT_TRUE(Pump(tray, [&] { return tray.Settled() && !hosts.empty(); }));
    EXPECT_EQ(tray.Host(), TrayHost::XEmbed);
    EXPECT_EQ(hosts, std::vector<TrayHost>{TrayHost::XEmbed});
    ASSERT_EQ(manager->Docked().size(), 1u);

    // A StatusNotifierItem host appears: the XEmbed icon goes, so there is only one icon.
    watcher = std::make_unique<FakeStatusWatcher>();
    ASSERT_TRUE(Pump(tray, [&] { return tray.Host() == TrayHost::StatusNotifier; }));
    EXPECT_EQ(tray.XEmbed().IconWindow(), 0u);
    // The window docked at first must have been destroyed, not just left out of the panel.
    EXPECT_FALSE(Exists(manager->Docked()[0]));

    // It goes away again: back into the XEmbed tray.
    watcher.reset();
    ASSERT_TRUE(Pump(tray, [&] { return tray.Host() == TrayHost::XEmbed; }));
    EXPECT_EQ(hosts, (std::vector<TrayHost>{TrayHost::XEmbed, TrayHost::StatusNotifier,
                                            TrayHost::XEmbed}));

    // Clicks on the XEmbed icon reach the program.
    PumpFor({&tray, manager.get()}, 100);
    // Clicks go to the icon window owned by the XEmbed side, since DesktopTray shows no icon of
    // its own.
    Click(tray.XEmbed().IconWindow(), 1);
    ASSERT_TRUE(Pump(tray, [&] { return !activations.empty(); }));
}

TEST_F(DesktopTrayTest, ReportsNoTrayWhenTheDesktopHasNeither) {
    // Neither a manager nor a watcher is created, so both kinds of tray are absent.
    DesktopTray tray(RedIcon(), Callbacks());
    ASSERT_TRUE(Pump(tray, [&] { return tray.Settled() && !hosts.empty(); }));
    EXPECT_EQ(tray.Host(), TrayHost::NoTray);
    EXPECT_EQ(hosts, std::vector<TrayHost>{TrayHost::NoTray});
}

}  // namespace
}  // namespace vekora
