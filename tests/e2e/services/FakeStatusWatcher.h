// FakeStatusWatcher: the part of a desktop panel the tray icon talks to, on the test's private
// bus: it owns org.kde.StatusNotifierWatcher, records registrations, says whether a host is
// present, and plays the host: it reads the item's properties and menu and clicks like a panel.
// Everything is asynchronous, so the item under test and the watcher share the test's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/dbus/BusConnection.h"

struct sd_bus_slot;

namespace vekora::testing {

struct MenuEntry {
    int id = 0;
    std::string label;
};

class FakeStatusWatcher {
public:
    explicit FakeStatusWatcher(bool hostPresent = true);
    ~FakeStatusWatcher();

    EventSource& Source() { return *bus_; }
    bool Owned() const { return owned_; }

    // Services that called RegisterStatusNotifierItem, in order.
    const std::vector<std::string>& Registrations() const { return registrations_; }

    // Changes the host flag and announces it as a panel starting or stopping would.
    void SetHost(bool present);

    // Host-side calls on an item; each completes asynchronously (pump until Answered()).
    void Call(const std::string& service, const std::string& member, int x, int y);
    void ReadMenu(const std::string& service);
    void ClickMenu(const std::string& service, int id);
    void ReadProperty(const std::string& service, const std::string& property);

    int Answered() const { return answered_; }
    const std::vector<MenuEntry>& Menu() const { return menu_; }
    uint32_t MenuRevision() const { return revision_; }
    // The last property read: a string property, or the first pixmap of IconPixmap.
    const std::string& PropertyText() const { return propertyText_; }
    const std::vector<uint8_t>& PixmapBytes() const { return pixmapBytes_; }
    int PixmapWidth() const { return pixmapWidth_; }
    std::string lastError;

private:
    friend struct FakeWatcherHandlers;
    std::unique_ptr<BusConnection> bus_;
    sd_bus_slot* object_ = nullptr;
    std::vector<sd_bus_slot*> calls_;
    bool owned_ = false;
    bool host_ = true;
    int answered_ = 0;
    std::vector<std::string> registrations_;
    std::vector<MenuEntry> menu_;
    uint32_t revision_ = 0;
    std::string propertyText_;
    std::vector<uint8_t> pixmapBytes_;
    int pixmapWidth_ = 0;
};

}  // namespace vekora::testing
