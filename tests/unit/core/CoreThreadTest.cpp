// The application core on its own thread: intents run in the order posted, notifications reach
// the view on the thread that runs them, in the order the core made them, and the core's
// thread watches fds and ticks between intents.
#include "app/core/CoreThread.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "CoreFixture.h"

namespace vekora {
namespace {

using testing::MemoryProfileSettings;
using testing::RecordingLink;
using testing::RecordingView;
using testing::TemporaryHome;

// A view that remembers which thread each notification ran on.
class ThreadCheckingView : public RecordingView {
public:
    void ShowUserLights(const std::vector<UserLightListItem>& items, int selected) override {
        threads.push_back(std::this_thread::get_id());
        firstNames.push_back(items.empty() ? L"" : items[0].name);
        RecordingView::ShowUserLights(items, selected);
    }
    std::vector<std::thread::id> threads;
    std::vector<std::wstring> firstNames;
};

class CoreThreadTest : public ::testing::Test {
protected:
    CoreOptions Options() {
        return testing::TestCoreOptions(home_, clock_, binding_, settings_, link_);
    }
    // A start that puts the core in front of a connected 61-key keyboard.
    static CoreThread::Intent StartWithK61() {
        return [](AppCore& core) {
            AppState& state = AppCoreTestApi::State(core);
            state.model = DeviceModel::K61;
            state.connected = true;
            AppCoreTestApi::LayOut(core);
        };
    }
    // Runs the waiting notifications until `done` holds (or a generous while passes).
    template <typename Done>
    bool DeliverUntil(CoreThread& thread, Done done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            pollfd fd{thread.NotificationFd(), POLLIN, 0};
            poll(&fd, 1, 5);
            thread.RunNotifications();
        }
        return done();
    }

    TemporaryHome home_;
    FakeClock clock_;
    testing::FakeHidBackend backend_{&clock_};
    ScopedHidBackend backendScope_{backend_};
    RecordingLink link_;
    MemoryProfileSettings settings_;
    DeviceLibraryBinding binding_{home_.NoLibrary(), clock_};
};

TEST_F(CoreThreadTest, IntentsRunInOrderAndNotificationsArriveInOrderOnTheCallersThread) {
    ThreadCheckingView view;
    CoreThread thread(view, Options(), StartWithK61(),
                      CoreThreadOptions{std::chrono::milliseconds(0)});
    for (int i = 0; i < 20; ++i) {
        thread.Post([i](AppCore& core) { core.RenameUserLight(0, L"n" + std::to_wstring(i)); });
    }
    thread.Flush();
    // Nothing reached the view before this thread ran the notifications.
    EXPECT_TRUE(view.threads.empty());
    ASSERT_TRUE(DeliverUntil(
        thread, [&] { return !view.userLights.empty() && view.userLights[0].name == L"n19"; }));
    for (const auto id : view.threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    // The start published the list once, then each rename once, in order.
    std::vector<std::wstring> expected = {L"Light 1"};
    for (int i = 0; i < 20; ++i) {
        expected.push_back(L"n" + std::to_wstring(i));
    }
    EXPECT_EQ(view.firstNames, expected);
    EXPECT_EQ(view.log.front(), "model 1");
}

TEST_F(CoreThreadTest, TheNotificationFdIsReadableOnlyWhileNotificationsWait) {
    RecordingView view;
    CoreThread thread(view, Options(), StartWithK61(),
                      CoreThreadOptions{std::chrono::milliseconds(0)});
    thread.Flush();
    pollfd fd{thread.NotificationFd(), POLLIN, 0};
    ASSERT_EQ(poll(&fd, 1, 1000), 1);
    EXPECT_GT(thread.RunNotifications(), 0);
    fd.revents = 0;
    EXPECT_EQ(poll(&fd, 1, 0), 0);
    thread.Post([](AppCore& core) { core.ChooseEffect(3); });
    thread.Flush();
    ASSERT_EQ(poll(&fd, 1, 1000), 1);
    thread.RunNotifications();
    EXPECT_EQ(view.selectedEffect, 3);
}

TEST_F(CoreThreadTest, AWatchedFdRunsItsHandlerOnTheCoresThread) {
    RecordingView view;
    CoreThread thread(view, Options(), StartWithK61(),
                      CoreThreadOptions{std::chrono::milliseconds(0)});
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::atomic<int> runs{0};
    std::thread::id handlerThread;
    thread.Watch(fd, [&](AppCore&) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t n = read(fd, &count, sizeof count);
        handlerThread = std::this_thread::get_id();
        runs.fetch_add(1);
    });
    thread.Flush();
    const std::uint64_t one = 1;
    ASSERT_EQ(write(fd, &one, sizeof one), 8);
    for (int i = 0; i < 2000 && runs.load() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread.Flush();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    close(fd);
}

TEST_F(CoreThreadTest, TheCoresThreadTicks) {
    RecordingView view;
    link_.queryAnswer[8] = 1;
    link_.queryAnswer[9] = 3;  // the keyboard chose profile 3 by itself
    CoreThread thread(view, Options(), StartWithK61(),
                      CoreThreadOptions{std::chrono::milliseconds(5)});
    ASSERT_TRUE(DeliverUntil(thread, [&] { return view.profile == 3; }));
}

}  // namespace
}  // namespace vekora
