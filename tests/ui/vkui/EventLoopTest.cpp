// The one event loop: watched descriptors, tasks posted from other threads, and the order in
// which the loop hands out work (input before descriptors, timers last).
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

#include "UiFixture.h"

namespace VKUI::test {
namespace {

// The read end is made non-blocking so that Drain stops when the pipe is empty instead of waiting
// for more data.
struct Pipe {
    Pipe() {
        EXPECT_EQ(pipe(fd), 0);
        fcntl(fd[0], F_SETFL, O_NONBLOCK);
    }
    ~Pipe() {
        close(fd[0]);
        close(fd[1]);
    }
    void Put(const char* s) { ASSERT_GT(write(fd[1], s, std::char_traits<char>::length(s)), 0); }
    std::string Drain() {
        std::string out;
        char buf[64];
        // read returns 0 at end of file or -1 once the non-blocking pipe is empty, and either ends
        // the loop.
        for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;)
            out.append(buf, static_cast<std::size_t>(n));
        return out;
    }
    int fd[2] = {-1, -1};
};

// Records the order in which window messages and callbacks arrive.
class Logger : public MWindow {
public:
    // Logs only the four message kinds whose order the test compares, then passes every message on
    // to MWindow.
    long OnWindowMessage(unsigned msg, WPARAM w, LPARAM l) override {
        if (msg == WM_TIMER)
            log->push_back("timer");
        if (msg == WM_USER)
            log->push_back("posted");
        if (msg == WM_KEYDOWN)
            log->push_back("key");
        if (msg == WM_PAINT)
            log->push_back("paint");
        return MWindow::OnWindowMessage(msg, w, l);
    }
    std::vector<std::string>* log = nullptr;
};

// Before a single pump everything is ready at once: a due timer, a pending paint, a readable pipe,
// a posted message and a key press. That pump must hand them out as posted, key, descriptor,
// paint, timer, with the callback on the test thread.
TEST_F(UiTest, WatchedDescriptorRunsItsCallbackOnTheLoopAfterInputBeforeTimers) {
    std::vector<std::string> log;
    Logger w;
    w.log = &log;
    ASSERT_TRUE(w.Create(nullptr, CRect(0, 0, 50, 50)));
    w.ShowWindow(SW_SHOW);
    platform->Pump();
    log.clear();

    Pipe p;
    std::thread::id callbackThread;
    int watch = platform->WatchFd(p.fd[0], POLLIN, [&](unsigned revents) {
        callbackThread = std::this_thread::get_id();
        // The "?" is added only if the callback's flags lack POLLIN, so the expected "fd:x" also
        // checks the flags.
        log.push_back("fd:" + p.Drain() + (revents & POLLIN ? "" : "?"));
    });
    ASSERT_GT(watch, 0);
    w.SetTimer(1, 10);
    platform->AdvanceTime(10);  // the timer is due
    w.InvalidateRect(nullptr, 0);
    p.Put("x");
    w.PostMessageW(WM_USER, 0, 0);
    platform->KeyDown('A');
    platform->Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "key", "fd:x", "paint", "timer"}));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());

    // Once unwatched, the descriptor gets no callback and the "y" written afterwards stays in the
    // pipe to be read here.
    platform->UnwatchFd(watch);
    p.Put("y");
    log.clear();
    platform->Pump();
    EXPECT_TRUE(log.empty()) << "an unwatched descriptor has no callback";
    EXPECT_EQ(p.Drain(), "y");
}

// Both pipes are readable before the pump; the first callback removes the second watch, so the
// second callback must not run in the same pass, and one watch remains.
TEST_F(UiTest, CallbackMayUnwatchAnotherReadyDescriptor) {
    Pipe a, b;
    int hits = 0;
    int watchB = 0;
    platform->WatchFd(a.fd[0], POLLIN, [&](unsigned) {
        a.Drain();
        ++hits;
        platform->UnwatchFd(watchB);
    });
    watchB = platform->WatchFd(b.fd[0], POLLIN, [&](unsigned) { ADD_FAILURE() << "unwatched"; });
    a.Put("1");
    b.Put("2");
    platform->Pump();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(platform->WatchCount(), 1u);
}

// The poster thread is joined before any pump, so all 100 tasks are queued and none has run; one
// pump runs them all in posting order on the test thread.
TEST_F(UiTest, TasksPostedFromOtherThreadsRunOnTheLoopInOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            platform->PostTask([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    poster.join();
    EXPECT_TRUE(order.empty()) << "nothing runs on the posting thread";
    platform->Pump();
    ASSERT_EQ(order.size(), 100u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_TRUE(std::all_of(threads.begin(), threads.end(),
                            [](auto id) { return id == std::this_thread::get_id(); }));
}

TEST_F(UiTest, BlockingLoopWakesForAWatchedDescriptor) {
    // GetMessageW with nothing pending and no timer asks the idle hook; the descriptor wakes
    // the next pass, and its callback ends the loop.
    Pipe p;
    // The first idle call writes to the pipe, which wakes the next pass; the hook keeps returning
    // true until it has been called five times.
    bool called = false;
    platform->WatchFd(p.fd[0], POLLIN, [&](unsigned) {
        p.Drain();
        called = true;
        // The callback posts a quit with code 4; GetMessageW then returns false and leaves 4 in
        // msg.wParam.
        platform->PostQuitMessage(4);
    });
    int idles = 0;
    platform->SetIdleHook([&] {
        if (idles++ == 0)
            p.Put("go");
        return idles < 5;
    });
    MSG msg;
    while (platform->GetMessageW(msg))
        platform->DispatchMessageW(msg);
    EXPECT_TRUE(called);
    EXPECT_EQ(msg.wParam, 4u);
}

}  // namespace
}  // namespace VKUI::test
