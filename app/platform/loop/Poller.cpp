/*
 * Implements Poller on one epoll set created in the constructor. Each watched descriptor gets a
 * positive id from a counter that only grows. That id, not the descriptor, is stored in the epoll
 * event, so a late event for a removed entry finds nothing in entries_. Timers are timerfds in the
 * same set whose descriptors the Poller owns and closes.
 */
#include "app/platform/loop/Poller.h"

#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace vekora {

Poller::Poller() : epoll_(::epoll_create1(EPOLL_CLOEXEC)) {}

Poller::~Poller() {
    for (auto& [id, entry] : entries_) {
        if (entry.ownsFd) {
            ::close(entry.fd);
        }
    }
    if (epoll_ >= 0) {
        ::close(epoll_);
    }
}

// Returns 0 when the epoll set was not created, fd is negative or epoll_ctl refuses it.
int Poller::Add(int fd, uint32_t events, Callback callback) {
    if (epoll_ < 0 || fd < 0) {
        return 0;
    }
    const int id = nextId_++;
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = static_cast<uint64_t>(id);
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev) != 0) {
        return 0;
    }
    entries_[id] = Entry{fd, false, std::move(callback)};
    return id;
}

bool Poller::Modify(int id, uint32_t events) {
    const auto it = entries_.find(id);
    if (it == entries_.end()) {
        return false;
    }
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = static_cast<uint64_t>(id);
    return ::epoll_ctl(epoll_, EPOLL_CTL_MOD, it->second.fd, &ev) == 0;
}

void Poller::Remove(int id) {
    const auto it = entries_.find(id);
    if (it == entries_.end()) {
        return;
    }
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, it->second.fd, nullptr);
    if (it->second.ownsFd) {
        ::close(it->second.fd);
    }
    entries_.erase(it);
}

int Poller::AddTimer(std::function<void()> callback) {
    const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (fd < 0) {
        return 0;
    }
    // Reading the 8-byte expiration count clears the timerfd's readability; the callback runs only
    // when a full count was read.
    const int id = Add(fd, EPOLLIN, [fd, callback = std::move(callback)](uint32_t) {
        uint64_t expirations = 0;
        if (::read(fd, &expirations, sizeof expirations) == sizeof expirations) {
            callback();
        }
    });
    if (id == 0) {
        ::close(fd);
        return 0;
    }
    // Owned from here on, so Remove and the destructor close the timerfd with its entry.
    entries_[id].ownsFd = true;
    return id;
}

void Poller::Arm(int timerId, std::chrono::milliseconds delay) {
    const auto it = entries_.find(timerId);
    if (it == entries_.end()) {
        return;
    }
    // A zero it_value would disarm the timer; one nanosecond fires at once.
    const long long ns = delay.count() > 0 ? delay.count() * 1000000LL : 1;
    itimerspec when{};
    // For 500 ms, ns is 500,000,000, giving 0 s and 500,000,000 ns; it_interval stays zero, so the
    // timer fires once.
    when.it_value.tv_sec = static_cast<time_t>(ns / 1000000000LL);
    when.it_value.tv_nsec = static_cast<long>(ns % 1000000000LL);
    ::timerfd_settime(it->second.fd, 0, &when, nullptr);
}

void Poller::ArmAt(int timerId, uint64_t monotonicUsec) {
    const auto it = entries_.find(timerId);
    if (it == entries_.end()) {
        return;
    }
    itimerspec when{};
    // For 1,500,000 us this gives 1 s and 500,000,000 ns of absolute CLOCK_MONOTONIC time.
    when.it_value.tv_sec = static_cast<time_t>(monotonicUsec / 1000000);
    when.it_value.tv_nsec = static_cast<long>((monotonicUsec % 1000000) * 1000);
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) {
        when.it_value.tv_nsec = 1;  // "now", not "disarm"
    }
    ::timerfd_settime(it->second.fd, TFD_TIMER_ABSTIME, &when, nullptr);
}

void Poller::Disarm(int timerId) {
    const auto it = entries_.find(timerId);
    if (it == entries_.end()) {
        return;
    }
    // An all-zero it_value stops the timer.
    itimerspec when{};
    ::timerfd_settime(it->second.fd, 0, &when, nullptr);
}

void Poller::Dispatch() {
    if (epoll_ < 0) {
        return;
    }
    std::array<epoll_event, 16> ready{};
    // Bounded, so that a descriptor whose callback leaves it readable cannot hold the caller's
    // loop; whatever is left keeps the epoll descriptor readable for the next call.
    for (int round = 0; round < 64; ++round) {
        // Timeout 0 never blocks. At most 64 rounds of 16 events, 1,024 callbacks, run per call,
        // and an EINTR retry uses up a round.
        const int n = ::epoll_wait(epoll_, ready.data(), static_cast<int>(ready.size()), 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        for (int i = 0; i < n; ++i) {
            const int id = static_cast<int>(ready[i].data.u64);
            const auto it = entries_.find(id);
            if (it == entries_.end()) {
                continue;  // removed by an earlier callback of this round
            }
            // A copy: the callback may remove its own entry.
            const Callback callback = it->second.callback;
            callback(ready[i].events);
        }
    }
}

}  // namespace vekora
