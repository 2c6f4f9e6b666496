// The tray icon as a StatusNotifierItem against a fake panel on a private session bus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/platform/tray/StatusNotifierItem.h"
#include "tests/e2e/services/FakeStatusWatcher.h"
#include "tests/e2e/services/PrivateBus.h"
#include "tests/e2e/services/Pump.h"

namespace vekora {
namespace {

using testing::FakeStatusWatcher;
using testing::PrivateBus;
using testing::PumpAll;
using testing::PumpFor;

// Each test gets a private bus. The watcher is optional, and the item only exists after StartItem.
class StatusNotifierItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        VEKORA_REQUIRE_PROGRAM("dbus-daemon");
        bus_ = std::make_unique<PrivateBus>();
        // PrivateBus waits for its daemon but does not fail on its own, so reachability is checked
        // here before the item connects.
        ASSERT_TRUE(bus_->Reachable());
    }

    TrayOptions Options() {
        TrayOptions options;
        // A 2 × 1 icon: opaque red, half-transparent blue.
        options.images.push_back(TrayImage{2, 1, {0xFFFF0000u, 0x800000FFu}});
        return options;
    }

    void StartItem() {
        TrayCallbacks callbacks;
        // The callbacks record what they are given, so the tests can count calls and check points
        // and host changes in order.
        callbacks.activate = [this](const TrayActivation& a) { activations.push_back(a); };
        callbacks.contextMenu = [this](const TrayActivation& a) { menus.push_back(a); };
        callbacks.exit = [this] { ++exits; };
        callbacks.hostChanged = [this](TrayHost h) { hosts.push_back(h); };
        item = std::make_unique<StatusNotifierItem>(Options(), callbacks);
        // Fd is -1 when the item has no bus connection, and Error then says why.
        ASSERT_GE(item->Fd(), 0) << item->Error();
    }

    // Pumps the item and, when there is one, the watcher.
    template <typename Done>
    bool Pump(Done done, int ms = 3000) {
        // Both ends run on this thread: a watcher call is answered only when the item is
        // dispatched, and the reply is seen only when the watcher is.
        std::vector<EventSource*> sources{item.get()};
        if (watcher) {
            sources.push_back(&watcher->Source());
        }
        return PumpAll(sources, done, ms);
    }

    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<FakeStatusWatcher> watcher;
    std::unique_ptr<StatusNotifierItem> item;
    std::vector<TrayActivation> activations;
    std::vector<TrayActivation> menus;
    std::vector<TrayHost> hosts;
    int exits = 0;
};

TEST_F(StatusNotifierItemTest, RegistersWithTheWatcherUnderItsPerProcessName) {
    watcher = std::make_unique<FakeStatusWatcher>();
    ASSERT_TRUE(watcher->Owned());
    StartItem();
    // Waits for the item's first decision about the host, reported both by Settled and by
    // hostChanged.
    ASSERT_TRUE(Pump([&] { return item->Settled() && !hosts.empty(); }));
    // The name carries this process's id and the counter 1.
    EXPECT_EQ(item->BusName(), "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1");
    EXPECT_EQ(item->Host(), TrayHost::StatusNotifier);
    EXPECT_EQ(hosts, std::vector<TrayHost>{TrayHost::StatusNotifier});
    // Exactly one registration, under the item's own bus name.
    EXPECT_EQ(watcher->Registrations(), std::vector<std::string>{item->BusName()});
}

TEST_F(StatusNotifierItemTest, ActivateAndContextMenuReachTheCallbacksWithTheirPoint) {
    watcher = std::make_unique<FakeStatusWatcher>();
    StartItem();
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::StatusNotifier; }));

    // Answered counts the replies the watcher has received, so each wait raises it by one.
    watcher->Call(item->BusName(), "Activate", 10, 20);
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 1; }));
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].x, 10);
    EXPECT_EQ(activations[0].y, 20);

    watcher->Call(item->BusName(), "ContextMenu", 30, 40);
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 2; }));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].x, 30);
    EXPECT_EQ(menus[0].y, 40);
    // The middle button does nothing.
    watcher->Call(item->BusName(), "SecondaryActivate", 1, 1);
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 3; }));
    EXPECT_EQ(activations.size(), 1u);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(watcher->lastError.empty()) << watcher->lastError;
}

TEST_F(StatusNotifierItemTest, TheHostDrawnMenuOffersExitAndItsClickEndsTheProgram) {
    watcher = std::make_unique<FakeStatusWatcher>();
    StartItem();
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::StatusNotifier; }));
    // The Menu property holds the path of the menu object, "/MenuBar".
    watcher->ReadProperty(item->BusName(), "Menu");
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 1; }));
    EXPECT_EQ(watcher->PropertyText(), "/MenuBar");

    watcher->ReadMenu(item->BusName());
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 2; }));
    ASSERT_EQ(watcher->Menu().size(), 1u);
    // The menu has one item, Exit, with id 100, the id that ClickMenu uses below.
    EXPECT_EQ(watcher->Menu()[0].id, 100);
    EXPECT_EQ(watcher->Menu()[0].label, "Exit");
    const uint32_t revision = watcher->MenuRevision();

    // The language changes: the host reads the new label under a new revision.
    item->SetExitLabel("退出");
    watcher->ReadMenu(item->BusName());
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 3; }));
    ASSERT_EQ(watcher->Menu().size(), 1u);
    EXPECT_EQ(watcher->Menu()[0].label, "退出");
    EXPECT_GT(watcher->MenuRevision(), revision);

    // Clicking Exit runs the exit callback, not activate.
    watcher->ClickMenu(item->BusName(), 100);
    ASSERT_TRUE(Pump([&] { return exits == 1; }));
    EXPECT_TRUE(activations.empty());

    // An id the menu does not have is an error for the host, not an exit.
    watcher->ClickMenu(item->BusName(), 7);
    // The fifth reply, since the click on 100 was the fourth; the unknown id gets InvalidArgs and
    // does not exit.
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 5; }));
    EXPECT_EQ(watcher->lastError, "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(exits, 1);
}

TEST_F(StatusNotifierItemTest, PropertiesCarryTheTooltipAndThePixmapInNetworkByteOrder) {
    watcher = std::make_unique<FakeStatusWatcher>();
    StartItem();
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::StatusNotifier; }));
    watcher->ReadProperty(item->BusName(), "ToolTip");
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 1; }));
    EXPECT_EQ(watcher->PropertyText(), "Vekora Control Hub");
    watcher->ReadProperty(item->BusName(), "IconName");
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 2; }));
    EXPECT_EQ(watcher->PropertyText(), "vekora-control-hub");
    watcher->ReadProperty(item->BusName(), "IconPixmap");
    ASSERT_TRUE(Pump([&] { return watcher->Answered() == 3; }));
    EXPECT_EQ(watcher->PixmapWidth(), 2);
    // Each pixel is sent big-endian: 0xFFFF0000 gives FF FF 00 00, and 0x800000FF gives 80 00 00
    // FF.
    EXPECT_EQ(watcher->PixmapBytes(),
              (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x00, 0xFF}));
}

TEST_F(StatusNotifierItemTest, ARestartedWatcherGetsTheItemRegisteredAgain) {
    watcher = std::make_unique<FakeStatusWatcher>();
    StartItem();
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::StatusNotifier; }));

    // Destroying the watcher takes its bus name away, which the item must report as NoTray.
    watcher.reset();  // the panel ends: its name goes away
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::NoTray; }));
    // `hosts` is now StatusNotifier then NoTray.
    ASSERT_TRUE(Pump([&] { return hosts.size() == 2; }));
    EXPECT_EQ(hosts.back(), TrayHost::NoTray);

    // The new watcher's list holds exactly one registration, made by the item after the name came
    // back.
    watcher = std::make_unique<FakeStatusWatcher>();  // and starts again
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::StatusNotifier; }));
    EXPECT_EQ(watcher->Registrations(), std::vector<std::string>{item->BusName()});
    ASSERT_TRUE(Pump([&] { return hosts.size() == 3; }));
    EXPECT_EQ(hosts.back(), TrayHost::StatusNotifier);
}

TEST_F(StatusNotifierItemTest, WithoutAWatcherThereIsNoTray) {
    StartItem();
    // With nobody owning the watcher name, the item still settles and reports NoTray once.
    ASSERT_TRUE(Pump([&] { return item->Settled() && !hosts.empty(); }));
    EXPECT_EQ(item->Host(), TrayHost::NoTray);
    EXPECT_EQ(hosts, std::vector<TrayHost>{TrayHost::NoTray});

    // A panel that starts later is still found.
    watcher = std::make_unique<FakeStatusWatcher>();
    // The item keeps watching the bus, so a watcher that appears later gets the item registered.
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::StatusNotifier; }));
}

TEST_F(StatusNotifierItemTest, AWatcherWithoutAHostMeansNoTrayUntilAHostAppears) {
    // The watcher exists but has no host, so the item registers and still reports NoTray.
    watcher = std::make_unique<FakeStatusWatcher>(/*hostPresent=*/false);
    StartItem();
    ASSERT_TRUE(Pump([&] { return item->Settled() && !hosts.empty(); }));
    EXPECT_EQ(item->Host(), TrayHost::NoTray);
    EXPECT_EQ(watcher->Registrations().size(), 1u);

    // Switching the host on and off must each show up in Host and in `hosts`, in that order.
    watcher->SetHost(true);
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::StatusNotifier; }));
    watcher->SetHost(false);
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::NoTray; }));
    EXPECT_EQ(hosts, (std::vector<TrayHost>{TrayHost::NoTray, TrayHost::StatusNotifier,
                                            TrayHost::NoTray}));
}

TEST_F(StatusNotifierItemTest, TheBusGoingAwayIsReportedAsNoTray) {
    watcher = std::make_unique<FakeStatusWatcher>();
    StartItem();
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::StatusNotifier; }));
    watcher.reset();
    // Stopping the daemon breaks the item's connection too.
    bus_->Stop();
    // At least two host changes: the watcher's loss may already be reported before the bus goes.
    ASSERT_TRUE(Pump([&] { return item->Host() == TrayHost::NoTray && hosts.size() >= 2; }));
    EXPECT_EQ(hosts.back(), TrayHost::NoTray);
}

TEST(StatusNotifierItemWithoutBus, IsSettledAtOnceWithNoTray) {
    char folder[] = "/tmp/vekora-nobus.XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const char* oldAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = oldAddress ? oldAddress : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", (std::string("unix:path=") + folder + "/none").c_str(), 1);
    StatusNotifierItem item(TrayOptions{}, TrayCallbacks{});
    // Without a bus the item settles in its constructor with NoTray, Fd -1 and a reason in Error.
    EXPECT_TRUE(item.Settled());
    EXPECT_EQ(item.Host(), TrayHost::NoTray);
    EXPECT_EQ(item.Fd(), -1);
    EXPECT_FALSE(item.Error().empty());
    if (oldAddress) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    } else {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    ::rmdir(folder);
}

}  // namespace
}  // namespace vekora
