// BusConnection: one sd-bus connection to the session bus, driven by the window's event loop.
//
// sd-bus wants three things from a loop: its socket watched for the events it names (input,
// and output while messages wait to be written), and a wake-up at the deadline of the oldest
// pending method call. The connection keeps both in its own Poller, so the owner watches one
// descriptor for readability like every other service (EventSource.h). Whoever sends messages
// from outside Dispatch() calls Flush() afterwards, which writes them and re-arms the watches.
//
// Each service opens its own connection (the tray and the file chooser do not share one), so
// their names, matches and lifetimes stay independent. One thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/platform/loop/Poller.h"

struct sd_bus;

namespace vekora {

class BusConnection : public EventSource {
public:
    // Connects to the user's session bus (DBUS_SESSION_BUS_ADDRESS). Null with the reason in
    // `error` when there is none.
    static std::unique_ptr<BusConnection> OpenSession(std::string& error);
    ~BusConnection() override;
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    sd_bus* Bus() const { return bus_; }
    bool Open() const;
    // This connection's unique name (":1.42").
    std::string UniqueName() const;

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;

    // Writes what is queued and re-arms the socket watch and the timeout.
    void Flush();

    // Runs once when the bus goes away (the daemon ended); the connection is dead afterwards.
    void OnDisconnected(std::function<void()> callback) { onDisconnected_ = std::move(callback); }

private:
    explicit BusConnection(sd_bus* bus);
    void Rearm();
    void Lost();

    sd_bus* bus_ = nullptr;
    Poller poller_;
    int socketWatch_ = 0;
    int timer_ = 0;
    bool lost_ = false;
    std::function<void()> onDisconnected_;
};

}  // namespace vekora
