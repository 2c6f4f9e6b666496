/*
 * Wraps one sd-bus session connection so an event loop can drive it through the single descriptor
 * of a private Poller. The constructor registers the bus socket and a timer, and Rearm() copies
 * what sd-bus currently wants into them after every Dispatch() or Flush(): read or write interest,
 * and the deadline of the next pending call. Any processing error or closed bus goes through
 * Lost(), which removes both watches once and runs the disconnect callback.
 */
#include "app/platform/dbus/BusConnection.h"

#include <poll.h>
#include <sys/epoll.h>
#include <systemd/sd-bus.h>

#include <cstring>

namespace vekora {

std::unique_ptr<BusConnection> BusConnection::OpenSession(std::string& error) {
    sd_bus* bus = nullptr;
    const int rc = sd_bus_open_user(&bus);
    if (rc < 0) {
        error = std::string("cannot connect to the session bus: ") + std::strerror(-rc);
        return nullptr;
    }
    // A failed watch leaves socketWatch_ at 0; returning null then destroys the connection, and
    // the bus with it.
    auto connection = std::unique_ptr<BusConnection>(new BusConnection(bus));
    if (connection->socketWatch_ == 0) {
        error = "cannot watch the session bus";
        return nullptr;
    }
    return connection;
}

BusConnection::BusConnection(sd_bus* bus) : bus_(bus) {
    const int fd = sd_bus_get_fd(bus_);
    socketWatch_ = poller_.Add(fd, EPOLLIN, [this](uint32_t) {});
    timer_ = poller_.AddTimer([] {});
    Rearm();
}

BusConnection::~BusConnection() {
    if (bus_ != nullptr) {
        sd_bus_flush_close_unref(bus_);
    }
}

bool BusConnection::Open() const {
    return bus_ != nullptr && !lost_ && sd_bus_is_open(bus_) > 0;
}

std::string BusConnection::UniqueName() const {
    const char* name = nullptr;
    if (bus_ != nullptr && sd_bus_get_unique_name(bus_, &name) >= 0 && name != nullptr) {
        return name;
    }
    return {};
}

void BusConnection::Dispatch() {
    // The poller only drains the timerfd; the socket and the deadline are both handled by
    // processing the connection until it has nothing left.
    poller_.Dispatch();
    if (lost_) {
        return;
    }
    // sd_bus_process returns a positive value while it did work, 0 once idle, and a negative one
    // when the connection failed.
    for (;;) {
        const int rc = sd_bus_process(bus_, nullptr);
        if (rc < 0) {
            Lost();
            return;
        }
        if (rc == 0) {
            break;
        }
    }
    if (sd_bus_is_open(bus_) <= 0) {
        Lost();
        return;
    }
    Rearm();
}

void BusConnection::Flush() {
    if (!Open()) {
        return;
    }
    sd_bus_flush(bus_);
    Rearm();
}

void BusConnection::Rearm() {
    if (lost_) {
        return;
    }
    // sd_bus_get_events answers in poll() bits, which are translated to epoll bits; a negative
    // answer leaves no interest on the socket.
    const int events = sd_bus_get_events(bus_);
    uint32_t epollEvents = 0;
    if (events > 0) {
        if (events & POLLIN) {
            epollEvents |= EPOLLIN;
        }
        if (events & POLLOUT) {
            epollEvents |= EPOLLOUT;
        }
    }
    poller_.Modify(socketWatch_, epollEvents);
    uint64_t deadline = 0;
    // UINT64_MAX means no pending deadline, so the timer is disarmed.
    if (sd_bus_get_timeout(bus_, &deadline) >= 0 && deadline != UINT64_MAX) {
        poller_.ArmAt(timer_, deadline);
    } else {
        poller_.Disarm(timer_);
    }
}

void BusConnection::Lost() {
    if (lost_) {
        return;
    }
    lost_ = true;
    poller_.Remove(socketWatch_);
    poller_.Remove(timer_);
    // Zeroed handles, together with lost_, keep Rearm() and Dispatch() away from the removed
    // watches.
    socketWatch_ = timer_ = 0;
    if (onDisconnected_) {
        // A copy: the callback may destroy this connection's owner.
        auto callback = onDisconnected_;
        callback();
    }
}

}  // namespace vekora
