// CoreThread: runs an AppCore on a thread of its own, for the window. The window never waits
// for a keyboard: the flows, their protocol pauses (a key map ~120 ms, a user light 200 ms,
// reset all 1.4 s) and the 33 ms tick all run on the core's thread.
//
// Threading rules:
// - The UI thread (any thread, in fact) posts intents with Post(): closures over the AppCore,
//   run one after the other in the order posted, each to its end (its reports keep their
//   order and pauses). Post() only queues and returns at once.
// - View notifications are queued (QueuedView) and wake NotificationFd(); the UI thread calls
//   RunNotifications() when its event loop sees that fd readable (the toolkit's
//   Platform::WatchFd), and the notifications run there, in the order the core made them.
// - Between intents the core's thread ticks every 33 ms, reloads what is shown when the store
//   watcher reports another program's change, and runs the handlers of watched fds (the
//   hot-plug monitor). Nothing of the AppCore is touched from another thread: a UI that needs
//   state keeps what the notifications told it.
// - The AppCore is built and destroyed on the core's thread. Destroying the CoreThread lets
//   the running intent finish, drops the ones still waiting and joins the thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/core/AppCore.h"
#include "app/core/QueuedView.h"

namespace vekora {

struct CoreThreadOptions {
    // The period of AppCore::Tick(); zero for no ticks (tests that drive it themselves).
    std::chrono::milliseconds tickInterval{33};
    // Reload what is shown when another program changes the store or the settings.
    bool watchStore = true;
};

class CoreThread {
public:
    using Intent = std::function<void(AppCore&)>;

    // Builds the AppCore (over a QueuedView of `view`) on a new thread and runs `start` there
    // first; by default the window's start-up, AppCore::Start().
    CoreThread(AppView& view, CoreOptions options = {}, Intent start = DefaultStart(),
               CoreThreadOptions threadOptions = {});
    ~CoreThread();
    CoreThread(const CoreThread&) = delete;
    CoreThread& operator=(const CoreThread&) = delete;

    static Intent DefaultStart() {
        return [](AppCore& core) { core.Start(); };
    }

    // Queues an intent; returns at once.
    void Post(Intent intent);
    // Runs `onReadable` on the core's thread whenever `fd` is readable (until destruction).
    void Watch(int fd, Intent onReadable);
    // Blocks the caller until every intent posted before has run (tests, orderly shutdown).
    void Flush();

    // Readable (POLLIN) while view notifications wait.
    int NotificationFd() const { return view_.Fd(); }
    // Runs the waiting notifications on the calling thread, in order; returns how many ran.
    int RunNotifications() { return view_.Deliver(); }

private:
    struct Watched {
        int fd;
        Intent onReadable;
    };

    void Run(CoreOptions options, Intent start);
    void Wake();

    QueuedView view_;
    CoreThreadOptions threadOptions_;
    int wakeFd_ = -1;
    std::mutex mutex_;
    std::deque<Intent> intents_;
    std::vector<Watched> watched_;  // changed on the core's thread only
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace vekora
