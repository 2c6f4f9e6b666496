// The window program started as a user starts it, against the simulator: the layout shows
// without a keyboard and without a message; a keyboard plugged in afterwards is announced.
#include <gtest/gtest.h>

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

    ASSERT_NE(session.SimCtl({"plug", "7"}).find("ok"), std::string::npos);
    EXPECT_TRUE(session.WaitFor(
        [](const InspectedTree& t) { return t.ShowsText("Device connected!"); }, 5s));
    session.Screenshot("2-plugged");
}

}  // namespace
}  // namespace vekora::testing
