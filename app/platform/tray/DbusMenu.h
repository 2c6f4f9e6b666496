// DbusMenu: the tray icon's menu published as a com.canonical.dbusmenu object, so that hosts
// which draw the menu themselves (most StatusNotifierItem hosts) show "Exit" without asking
// the program to open a menu of its own.
//
// The menu is one root (id 0) with one entry, kExitItemId, labelled in the interface
// language. Choosing it arrives as the Event "clicked" on that id. A label change bumps the
// layout revision and tells the host (LayoutUpdated and ItemsPropertiesUpdated).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct sd_bus;
struct sd_bus_slot;

namespace vekora {

class DbusMenu {
public:
    // The entry's id: the tray menu's "Exit" command.
    static constexpr int kExitItemId = 100;
    static constexpr const char* kObjectPath = "/MenuBar";

    // Exports the menu on `bus` at kObjectPath. `clicked` runs with the entry's id.
    DbusMenu(sd_bus* bus, std::string label, std::function<void(int id)> clicked);
    ~DbusMenu();
    DbusMenu(const DbusMenu&) = delete;
    DbusMenu& operator=(const DbusMenu&) = delete;

    bool Exported() const { return slot_ != nullptr; }
    void SetLabel(const std::string& label);
    const std::string& Label() const { return label_; }
    uint32_t Revision() const { return revision_; }

private:
    friend struct DbusMenuHandlers;

    void Clicked(int id);

    sd_bus* bus_;
    sd_bus_slot* slot_ = nullptr;
    std::string label_;
    uint32_t revision_ = 1;
    std::function<void(int)> clicked_;
};

}  // namespace vekora
