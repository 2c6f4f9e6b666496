// The window and its tray icon, with a panel of the test's own on a private session bus: the
// close button hides the window, the icon brings it back, and "Exit" in the icon's menu ends
// the program with 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "tests/e2e/services/FakeStatusWatcher.h"
#include "tests/e2e/services/PrivateBus.h"
#include "tests/support/window/WindowSession.h"

namespace vekora::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kCloseButton = 31;

bool MainShown(const InspectedTree& tree) {
    const InspectedWindow* main = tree.Window("Vekora Control Hub");
    return main && main->visible;
}

TEST(WindowTray, CloseHidesTheIconShowsAndExitEndsWithZero) {
    VEKORA_REQUIRE_PROGRAM("dbus-daemon");
    PrivateBus bus;
    FakeStatusWatcher panel(true);
    ASSERT_TRUE(PumpUntil(
        panel.Source(), [&] { return panel.Owned(); }, 3000));

    WindowSession session("tray", {1});
    session.SetIdle([&] { panel.Source().Dispatch(); });
    const pid_t pid = session.Start({{"DBUS_SESSION_BUS_ADDRESS", bus.Address()}});
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_TRUE(PumpUntil(
        panel.Source(), [&] { return !panel.Registrations().empty(); }, 5000))
        << "the window did not register its tray icon";
    const std::string item = panel.Registrations().front();
    // The item then asks the panel whether a host shows it; let that answer arrive.
    PumpUntil(
        panel.Source(), [] { return false; }, 500);

    ASSERT_TRUE(session.Click(kCloseButton));
    EXPECT_TRUE(session.WaitFor([](const InspectedTree& t) { return !MainShown(t); }, 5s))
        << "the close button must hide the window while a tray shows the icon";
    session.Screenshot("1-hidden");

    panel.Call(item, "Activate", 0, 0);
    EXPECT_TRUE(session.WaitFor(MainShown, 5s)) << "the tray icon must show the window again";
    session.Screenshot("2-shown");

    panel.ClickMenu(item, 100);  // "Exit"
    std::optional<int> code;
    for (int i = 0; i < 100 && !code; ++i) {
        panel.Source().Dispatch();
        code = session.WaitExit(pid, 100ms);
    }
    ASSERT_TRUE(code.has_value()) << "Exit did not end the program";
    EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace vekora::testing
