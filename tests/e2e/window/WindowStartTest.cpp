// The window program started as a user starts it, against the simulator: the layout shows
// without a keyboard and without a message; a keyboard plugged in afterwards is announced.
#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>

#include <optional>
#include <string>
#include <thread>

#include "tests/support/window/WindowSession.h"

namespace vekora::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kKeyboardView = 49;

TEST(WindowStart, NoKeyboardThenOnePluggedInIsAnnounced) {
    WindowSession session("start-plug", {});
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow()) << "the main window did not appear";
    // Start-up without a keyboard says nothing.
    std::this_thread::sleep_for(500ms);
    auto tree = session.Inspect();
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->ShowsText("Device connected!"));
    EXPECT_FALSE(tree->ShowsText("Device not connected!"));
    const InspectedControl* view = tree->Window("Vekora Control Hub")->Control(kKeyboardView);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->visible);
    session.Screenshot("1-no-keyboard");

    const int narrowWidth = view->screenRight - view->screenLeft;

    // An 87-key keyboard: announced, and the view takes its (wider) layout.
    ASSERT_NE(session.SimCtl({"plug", "9"}).find("ok"), std::string::npos);
    EXPECT_TRUE(session.WaitFor(
        [](const InspectedTree& t) { return t.ShowsText("Device connected!"); }, 5s));
    EXPECT_TRUE(session.WaitFor(
        [&](const InspectedTree& t) {
            const InspectedWindow* main = t.Window("Vekora Control Hub");
            const InspectedControl* v = main ? main->Control(kKeyboardView) : nullptr;
            return v && v->screenRight - v->screenLeft > narrowWidth;
        },
        5s));
    session.Screenshot("2-plugged");
    EXPECT_EQ(session.Settings()["DevType"], "9");
}

TEST(WindowStart, ASecondStartRaisesTheFirstAndEndsWithZero) {
    WindowSession session("second-start", {1});
    const pid_t first = session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    // Without a tray, the close button minimises.
    ASSERT_TRUE(session.Click(31));
    EXPECT_TRUE(session.WaitFor(
        [](const InspectedTree& t) {
            const InspectedWindow* main = t.Window("Vekora Control Hub");
            return main && !main->active;
        },
        5s));
    session.Screenshot("1-closed");

    const pid_t second = session.Start();
    EXPECT_EQ(session.WaitExit(second, 10s), std::optional<int>(0));
    EXPECT_TRUE(session.WaitFor(
        [](const InspectedTree& t) {
            const InspectedWindow* main = t.Window("Vekora Control Hub");
            return main && main->visible && main->active;
        },
        5s))
        << "the running window must come back to the front";
    EXPECT_FALSE(session.WaitExit(first, 100ms).has_value()) << "the first instance must run on";
    session.Screenshot("2-raised");
    // One window: the second start made none.
    const auto tree = session.Inspect();
    ASSERT_TRUE(tree);
    int windows = 0;
    for (const InspectedWindow& w : tree->windows)
        windows += w.title == "Vekora Control Hub";
    EXPECT_EQ(windows, 1);
}

// A session that logs out sends SIGTERM; Ctrl+C in a terminal, SIGINT; a closed terminal,
// SIGHUP. Each ends the program as its "Exit" does, with 0, not killed half-way.
class WindowSignal : public ::testing::TestWithParam<int> {};

TEST_P(WindowSignal, EndsTheProgramLikeExit) {
    WindowSession session(std::string("signal-") + std::to_string(GetParam()), {1});
    const pid_t pid = session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_EQ(::kill(pid, GetParam()), 0);
    EXPECT_EQ(session.WaitExit(pid, 10s), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace vekora::testing
