// Poller: the epoll set behind each desktop service's one descriptor (see EventSource.h).
//
// It owns an epoll instance; a service adds the descriptors it needs (a D-Bus socket, an X
// connection, a child's pidfd, a listening socket) with a callback each, and timers, which are
// timerfds in the same set. Dispatch() runs the callbacks of whatever is ready, without
// blocking, until nothing is left. Entries may be added or removed from inside callbacks; a
// removed entry's callback never runs afterwards. One thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

#include "app/platform/loop/EventSource.h"

namespace vekora {

class Poller : public EventSource {
public:
    using Callback = std::function<void(uint32_t events)>;

    Poller();
    ~Poller() override;
    Poller(const Poller&) = delete;
    Poller& operator=(const Poller&) = delete;

    int Fd() const override { return epoll_; }
    void Dispatch() override;

    // Watches `fd` (owned by the caller, who removes it before closing it) for epoll `events`.
    // Returns an id > 0, or 0 when the descriptor cannot be watched.
    int Add(int fd, uint32_t events, Callback callback);
    bool Modify(int id, uint32_t events);
    void Remove(int id);

    // A one-shot timer that stays registered until removed; Arm() (re)starts it, Disarm()
    // stops it. Returns an id > 0, or 0 on failure. Remove() frees it.
    int AddTimer(std::function<void()> callback);
    void Arm(int timerId, std::chrono::milliseconds delay);
    // Deadline on CLOCK_MONOTONIC in microseconds (as D-Bus libraries report them).
    void ArmAt(int timerId, uint64_t monotonicUsec);
    void Disarm(int timerId);

private:
    struct Entry {
        int fd = -1;
        bool ownsFd = false;  // timers own their timerfd
        Callback callback;
    };

    int epoll_ = -1;
    int nextId_ = 1;
    std::map<int, Entry> entries_;
};

}  // namespace vekora
