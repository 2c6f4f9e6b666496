/*
 * Runs an AppCore on its own thread. Callers queue intents under `mutex_` and wake the loop
 * through an eventfd. Each pass polls that eventfd, the store watcher's fd and the watched fds,
 * with a timeout that ends at the next tick. It then runs the whole queue in order, reloads from
 * the store, calls handlers whose fds are readable and ticks when one is due.
 */
#include "app/core/CoreThread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <future>

#include "app/core/StoreWatcher.h"

namespace vekora {

CoreThread::CoreThread(AppView& view, CoreOptions options, Intent start,
                       CoreThreadOptions threadOptions)
    : view_(view), threadOptions_(threadOptions), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    thread_ = std::thread([this, options = std::move(options), start = std::move(start)]() mutable {
        Run(std::move(options), std::move(start));
    });
}

CoreThread::~CoreThread() {
    // Set before waking, so the loop exits after this pass and skips any intents still queued.
    stopping_.store(true);
    Wake();
    thread_.join();
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
}

void CoreThread::Wake() {
    // Adds one to the eventfd counter, so several wakes before a read leave a single readable
    // state.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(wakeFd_, &one, sizeof one);
}

void CoreThread::Post(Intent intent) {
    {
        std::lock_guard lock(mutex_);
        intents_.push_back(std::move(intent));
    }
    Wake();
}

void CoreThread::Watch(int fd, Intent onReadable) {
    Post([this, fd, onReadable = std::move(onReadable)](AppCore&) mutable {
        // Added through Post so that `watched_` is changed only on the core's thread, where Run
        // reads it.
        watched_.push_back(Watched{fd, std::move(onReadable)});
    });
}

void CoreThread::Flush() {
    std::promise<void> done;
    auto finished = done.get_future();
    Post([&done](AppCore&) { done.set_value(); });
    finished.wait();
}

void CoreThread::Run(CoreOptions options, Intent start) {
    using Clock = std::chrono::steady_clock;
    // Built on this thread and destroyed when Run returns, so the core is only touched here.
    AppCore core(view_, std::move(options));
    start(core);
    std::unique_ptr<StoreWatcher> watcher;
    if (threadOptions_.watchStore) {
        watcher = std::make_unique<StoreWatcher>(StoreWatcher::ProgramFolders());
    }
    const auto interval = threadOptions_.tickInterval;
    auto nextTick = Clock::now() + interval;

    while (!stopping_.load()) {
        std::vector<pollfd> fds;
        fds.push_back({wakeFd_, POLLIN, 0});
        const bool watching = watcher && watcher->Fd() >= 0;
        if (watching) {
            fds.push_back({watcher->Fd(), POLLIN, 0});
        }
        const std::size_t firstWatched = fds.size();
        for (const Watched& w : watched_) {
            fds.push_back({w.fd, POLLIN, 0});
        }
        int timeout = -1;
        if (interval.count() > 0) {
            // Rounded up: truncated, the last fraction of a millisecond before every tick
            // would be spent polling with a zero timeout, over and over.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextTick - Clock::now());
            // With 12.3 ms left, the timeout is 13; an overdue tick gives a negative value,
            // clamped to 0.
            timeout = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        // EINTR just starts another pass; any other poll error ends the loop and the thread.
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
            break;
        }

        if (fds[0].revents & POLLIN) {
            std::uint64_t count = 0;
            // The read resets the counter to zero, so the next poll blocks until a new Wake.
            [[maybe_unused]] const ssize_t n = read(wakeFd_, &count, sizeof count);
        }
        // Every intent waiting now, in order; the ones posted meanwhile wake the loop again.
        std::deque<Intent> batch;
        {
            std::lock_guard lock(mutex_);
            // Swapped out under the lock and run outside it, so an intent may call Post without
            // deadlock.
            batch.swap(intents_);
        }
        for (Intent& intent : batch) {
            if (stopping_.load()) {
                break;
            }
            intent(core);
        }
        if (watching && (fds[1].revents & POLLIN) && watcher->TakeEvents()) {
            core.ReloadFromStore();
        }
        for (std::size_t i = firstWatched; i < fds.size(); ++i) {
            if (fds[i].revents & (POLLIN | POLLHUP)) {
                // Entries appended by this pass's intents sit past the end of `fds`, so the
                // offsets still match.
                watched_[i - firstWatched].onReadable(core);
            }
        }
        if (interval.count() > 0 && Clock::now() >= nextTick) {
            core.Tick();
            // A late tick is not made up for: the next one is a whole interval away.
            nextTick = Clock::now() + interval;
        }
    }
}

}  // namespace vekora
