/*
 * Checks the two hotplug sources that turn device change events into DeviceChange records. A table
 * of udev-style action and path pairs goes through HidrawEvent; the simulator's text lines go
 * through SimHotplugMonitor::ParseLine; and a real monitor on the kernel event source is opened
 * and drained once.
 */
#include <gtest/gtest.h>

#include "app/platform/hotplug/SimHotplugMonitor.h"
#include "app/platform/hotplug/UdevHotplugMonitor.h"

namespace vekora {
namespace {

// One uevent: kind and interfaceName are compared only when valid is true.
struct UeventCase {
    const char* name;
    const char* action;
    const char* devpath;
    bool valid;
    DeviceChangeKind kind;
    const char* interfaceName;
};

class HidrawUevent : public ::testing::TestWithParam<UeventCase> {};

TEST_P(HidrawUevent, BecomesANamedArrivalOrRemoval) {
    const UeventCase& c = GetParam();
    const auto event = HidrawEvent(c.action, c.devpath);
    ASSERT_EQ(event.has_value(), c.valid);
    if (c.valid) {
        EXPECT_EQ(event->kind, c.kind);
        EXPECT_EQ(event->interfaceName, c.interfaceName);
    }
}

// The expected interface name takes the ids 258a and 010c from this path in lower case and the
// node /dev/hidraw5 from its last component.
constexpr const char* kConfigNode =
    "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.1/0003:258A:010C.0007/hidraw/hidraw5";

// Only add and remove produce events; a change action or a path outside hidraw gives no value.
INSTANTIATE_TEST_SUITE_P(
    Uevents, HidrawUevent,
    ::testing::Values(UeventCase{"Add", "add", kConfigNode, true, DeviceChangeKind::Arrival,
                                 "hid#vid_258a&pid_010c&mi_01#/dev/hidraw5"},
                      UeventCase{"Remove", "remove", kConfigNode, true, DeviceChangeKind::Removal,
                                 "hid#vid_258a&pid_010c&mi_01#/dev/hidraw5"},
                      UeventCase{"Change", "change", kConfigNode, false, DeviceChangeKind::Arrival,
                                 ""},
                      UeventCase{"NotHidraw", "add", "/devices/virtual/net/lo", false,
                                 DeviceChangeKind::Arrival, ""}),
    [](const ::testing::TestParamInfo<UeventCase>& info) { return info.param.name; });

TEST(SimHotplug, ParsesTheSimulatorsEventLines) {
    // A line is action, path, vendor id, product id and interface number; the name is built from
    // the ids, the number as mi_01 and the path.
    const auto arrival = SimHotplugMonitor::ParseLine("arrival sim/3/1 258a 010c 1");
    ASSERT_TRUE(arrival);
    EXPECT_EQ(arrival->kind, DeviceChangeKind::Arrival);
    EXPECT_EQ(arrival->path, "sim/3/1");
    EXPECT_EQ(arrival->interfaceName, "hid#vid_258a&pid_010c&mi_01#sim/3/1");
    const auto removal = SimHotplugMonitor::ParseLine("removal sim/3/0 0c45 8075 0");
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->kind, DeviceChangeKind::Removal);
    // Rejected lines: too few fields, an unknown action word, and a vendor id that is not hex.
    EXPECT_FALSE(SimHotplugMonitor::ParseLine("arrival sim/3/1 258a"));
    EXPECT_FALSE(SimHotplugMonitor::ParseLine("plug sim/3/1 258a 010c 1"));
    EXPECT_FALSE(SimHotplugMonitor::ParseLine("arrival sim/3/1 zz 010c 1"));
}

TEST(UdevHotplug, KernelSourceGivesAPollableMonitor) {
    // The kernel's own events need no udev daemon, so this works on any Linux machine.
    UdevHotplugMonitor monitor("kernel");
    // The descriptor is what a caller polls; a negative one would mean the socket did not open.
    EXPECT_GE(monitor.Fd(), 0);
    monitor.TakeEvents();  // draining returns at once, with or without events
}

}  // namespace
}  // namespace vekora
