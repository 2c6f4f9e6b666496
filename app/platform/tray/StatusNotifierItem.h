// StatusNotifierItem: the tray icon as a StatusNotifierItem on the session bus (sd-bus).
//
// The item owns the name org.kde.StatusNotifierItem-<pid>-1, exports /StatusNotifierItem (icon
// by name and as pixmaps, tooltip, Activate, ContextMenu) and the dbusmenu at /MenuBar, and
// registers with org.kde.StatusNotifierWatcher. The watcher tells whether a host (the panel
// that draws items) is running; only then is the icon shown, so Host() reports
// StatusNotifier only while the item is registered and a host exists. When the watcher's
// owner changes (the panel restarted), the item registers again with the new one.
//
// Everything runs on the owner's thread from Dispatch(); callbacks run after the bus messages
// of that round are handled, never from inside sd-bus. A callback must not destroy the item
// (ending the process is fine).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/platform/dbus/BusConnection.h"
#include "app/platform/tray/DbusMenu.h"
#include "app/platform/tray/TrayIcon.h"

struct sd_bus_slot;

namespace vekora {

class StatusNotifierItem : public TrayIcon {
public:
    static constexpr const char* kObjectPath = "/StatusNotifierItem";
    static constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";

    // Connects to the session bus and starts looking for a watcher. Without a session bus the
    // item is settled at once with no host (Fd() is then -1).
    StatusNotifierItem(TrayOptions options, TrayCallbacks callbacks);
    ~StatusNotifierItem() override;

    int Fd() const override { return bus_ ? bus_->Fd() : -1; }
    void Dispatch() override;

    TrayHost Host() const override;
    bool Settled() const override { return settled_; }
    void SetExitLabel(const std::string& label) override;

    // The bus name the item owns ("org.kde.StatusNotifierItem-<pid>-1"); empty without a bus.
    const std::string& BusName() const { return busName_; }
    // Why there is no bus, when there is none.
    const std::string& Error() const { return error_; }

private:
    friend struct StatusNotifierHandlers;

    void LookForWatcher();
    void Register();
    void AskForHost();
    void SetState(bool registered, bool hostPresent);
    void Settle();
    void Queue(std::function<void()> callback) { pending_.push_back(std::move(callback)); }
    void RunPending();
    static void Release(sd_bus_slot*& slot);

    TrayOptions options_;
    TrayCallbacks callbacks_;
    std::unique_ptr<BusConnection> bus_;
    std::unique_ptr<DbusMenu> menu_;
    std::string busName_;
    std::string error_;
    std::string activationToken_;
    std::vector<std::function<void()>> pending_;

    sd_bus_slot* objectSlot_ = nullptr;
    sd_bus_slot* ownerMatch_ = nullptr;
    sd_bus_slot* hostMatch_ = nullptr;
    sd_bus_slot* ownerCall_ = nullptr;
    sd_bus_slot* registerCall_ = nullptr;
    sd_bus_slot* hostCall_ = nullptr;

    bool registered_ = false;
    bool hostPresent_ = false;
    bool settled_ = false;
    TrayHost reported_ = TrayHost::NoTray;
};

}  // namespace vekora
