/*
 * Picks the hot-plug source: the simulator socket named by VEKORA_HID_SIM, otherwise libudev.
 */
#include "app/platform/hotplug/HotplugMonitor.h"

#include <cstdlib>

#include "app/platform/hotplug/SimHotplugMonitor.h"
#include "app/platform/hotplug/UdevHotplugMonitor.h"

namespace vekora {

std::unique_ptr<HotplugMonitor> HotplugMonitor::Create() {
    const char* sim = std::getenv("VEKORA_HID_SIM");
    // An empty value counts as unset.
    if (sim && *sim) {
        return std::make_unique<SimHotplugMonitor>(sim);
    }
    return std::make_unique<UdevHotplugMonitor>();
}

}  // namespace vekora
