// The application core on its own thread over a simulated keyboard, as the window runs it.
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "CoreFixture.h"
#include "CtlRunner.h"
#include "RecordingView.h"
#include "SimEnvironment.h"
#include "SimProcess.h"
#include "app/core/CoreThread.h"

namespace vekora {
namespace {

using testing::RecordingView;
using testing::SimProcess;

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::SimEnvironment);

// A view that also notes the first user light's name of every list it is given.
class NamingView : public RecordingView {
public:
    void ShowUserLights(const std::vector<UserLightListItem>& items, int selected) override {
        firstNames.push_back(items.empty() ? L"" : items[0].name);
        RecordingView::ShowUserLights(items, selected);
    }
    std::vector<std::wstring> firstNames;
};

// Runs the notifications the core queued until `done` holds or a generous while has passed;
// the caller is the UI thread of this test.
template <typename Done>
bool DeliverUntil(CoreThread& thread, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        pollfd fd{thread.NotificationFd(), POLLIN, 0};
        poll(&fd, 1, 20);
        thread.RunNotifications();
    }
    return done();
}

// While the core runs "reset all" on a short-family keyboard (a second or so of reports and
// pauses), the UI thread's posts return at once, and the notifications of the reset and of
// the posted intents arrive in the order they were made.
TEST(CoreThreadOnSim, PostingNeverWaitsForAFlowAndNotificationsKeepTheirOrder) {
    SimProcess sim({1});
    NamingView view;
    CoreThread thread(view, CoreOptions{}, CoreThread::DefaultStart(), CoreThreadOptions{});
    thread.Flush();
    ASSERT_TRUE(DeliverUntil(thread, [&] { return view.model == DeviceModel::K61; }));

    std::atomic<bool> resetRunning{false};
    std::atomic<bool> resetDone{false};
    thread.Post([&](AppCore& core) {
        resetRunning = true;
        EXPECT_TRUE(core.ResetAllProfiles().done());
        resetDone = true;
    });
    while (!resetRunning) {
        std::this_thread::yield();
    }
    bool postedWhileTheResetRan = true;
    for (int i = 0; i < 20; ++i) {
        thread.Post([i](AppCore& core) { core.RenameUserLight(0, L"n" + std::to_wstring(i)); });
        postedWhileTheResetRan = postedWhileTheResetRan && !resetDone;
    }
    EXPECT_TRUE(postedWhileTheResetRan) << "a post waited for the reset to finish";

    ASSERT_TRUE(DeliverUntil(
        thread, [&] { return !view.firstNames.empty() && view.firstNames.back() == L"n19"; }));
    // "Reset Successful!" came before the first rename, and the renames in the order posted.
    const auto reset = std::find(view.log.begin(), view.log.end(), "message 503");
    ASSERT_NE(reset, view.log.end());
    const auto firstRename =
        std::find(view.firstNames.begin(), view.firstNames.end(), std::wstring(L"n0"));
    ASSERT_NE(firstRename, view.firstNames.end());
    std::vector<std::wstring> renames(firstRename, view.firstNames.end());
    std::vector<std::wstring> expected;
    for (int i = 0; i < 20; ++i) {
        expected.push_back(L"n" + std::to_wstring(i));
    }
    EXPECT_EQ(renames, expected);
    const auto lastUserLights = std::find(view.log.rbegin(), view.log.rend(), "user lights");
    EXPECT_LT(reset - view.log.begin(), view.log.rend() - lastUserLights);
}

// A change made by another program (vekora-ctl) reaches the window's view: the store watcher
// notices the write and the core reloads what is shown.
TEST(CoreThreadOnSim, AnotherProgramsChangeIsShown) {
    SimProcess sim({1});
    testing::CtlRunner ctl;
    ctl.SetEnv("VEKORA_HID_SIM", SimProcess::SocketPath().string());
    testing::TemporaryHome home;  // restores the environment afterwards
    home.Set("XDG_CONFIG_HOME", (ctl.Home() / "config").string());
    home.Set("XDG_DATA_HOME", (ctl.Home() / "data").string());
    home.Set("XDG_RUNTIME_DIR", (ctl.Home() / "runtime").string());
    std::filesystem::create_directories(ctl.Home() / "data" / "Vekora Files" / "db");
    RecordingView view;
    CoreThread thread(view);
    thread.Flush();
    ASSERT_TRUE(DeliverUntil(thread, [&] { return view.model == DeviceModel::K61; }));

    const auto r = ctl.Run({"key", "A", "disable"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(DeliverUntil(
        thread, [&] { return view.labels.count(4) && view.labels.at(4) == L"Disable"; }));
    ASSERT_EQ(ctl.Run({"userlight", "add", "From the terminal"}).status, 0);
    EXPECT_TRUE(DeliverUntil(thread, [&] {
        return !view.userLights.empty() && view.userLights.back().name == L"From the terminal";
    }));
}

}  // namespace
}  // namespace vekora
