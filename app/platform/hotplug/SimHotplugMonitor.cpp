/*
 * Reads plug and unplug events as text lines from the keyboard simulator's socket. The constructor
 * subscribes by sending "watch" and waits for the reply "ok". TakeEvents then reads the waiting
 * lines without blocking and turns each valid line into an event through ParseLine. If the
 * subscription fails, the socket is closed and no events ever come.
 */
#include "app/platform/hotplug/SimHotplugMonitor.h"

#include <cstdio>
#include <cstdlib>

#include "app/device/hid/HidInterfaceName.h"

namespace vekora {

SimHotplugMonitor::SimHotplugMonitor(std::string socketPath) {
    std::string error;
    // Any failing step closes the socket, so TakeEvents' loop never runs and it returns no events.
    if (!socket_.Connect(socketPath, error) || !socket_.WriteLine("watch") ||
        socket_.ReadLine(5000) != std::optional<std::string>("ok")) {
        std::fprintf(stderr, "Vekora: hot-plug monitoring is unavailable: %s\n", error.c_str());
        socket_.Close();
    }
}

std::optional<DeviceChangeEvent> SimHotplugMonitor::ParseLine(const std::string& line) {
    const auto w = SplitWords(line);
    if (w.size() != 5 || (w[0] != "arrival" && w[0] != "removal")) {
        return std::nullopt;
    }
    char* end1 = nullptr;
    char* end2 = nullptr;
    char* end3 = nullptr;
    const unsigned long vid = std::strtoul(w[2].c_str(), &end1, 16);
    const unsigned long pid = std::strtoul(w[3].c_str(), &end2, 16);
    const long mi = std::strtol(w[4].c_str(), &end3, 10);
    // Every number must be consumed whole: "arrival sim/0/1 258a 010c 1" gives vendor 0x258a,
    // product 0x010c and interface 1, while "25zz" or a vendor above 0xFFFF rejects the line.
    if (*end1 || *end2 || *end3 || vid > 0xFFFF || pid > 0xFFFF) {
        return std::nullopt;
    }
    DeviceChangeEvent event;
    event.kind = w[0] == "arrival" ? DeviceChangeKind::Arrival : DeviceChangeKind::Removal;
    event.path = w[1];
    event.interfaceName =
        BuildInterfaceName(static_cast<std::uint16_t>(vid), static_cast<std::uint16_t>(pid),
                           static_cast<int>(mi), 0, event.path);
    return event;
}

std::vector<DeviceChangeEvent> SimHotplugMonitor::TakeEvents() {
    std::vector<DeviceChangeEvent> events;
    while (socket_.IsOpen()) {
        // A zero timeout: this round ends when no line can be read.
        auto line = socket_.ReadLine(0);
        if (!line) {
            // Only the end of the stream closes the socket; after that IsOpen is false and later
            // calls return nothing.
            if (socket_.AtEnd()) {
                socket_.Close();  // the simulator is gone: no more events
            }
            break;
        }
        // Malformed lines are skipped.
        if (auto event = ParseLine(*line)) {
            events.push_back(std::move(*event));
        }
    }
    return events;
}

}  // namespace vekora
