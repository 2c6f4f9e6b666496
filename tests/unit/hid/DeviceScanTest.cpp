/*
 * Checks how a device manager's scan turns fake HID interfaces into keyboard device records. Each
 * test adds nodes to a fake backend, which is installed for the fixture's lifetime through a
 * scoped guard. RunScan then drives the manager through the busy, close, scan and ready steps. The
 * tests then inspect the recorded devices, the secondary notification transport and how many times
 * the backend opened a node. Fixture-based helpers build two-interface keyboards, and a small
 * synthetic descriptor builder supplies the interfaces that must be rejected.
 */
#include <gtest/gtest.h>

#include "DescriptorFixtures.h"
#include "FakeHidBackend.h"
#include "app/device/DeviceRecords.h"
#include "app/device/FakeClock.h"
#include "app/device/manager/DeviceManager.h"

namespace vekora {
namespace {

using testing::FakeHidBackend;
using testing::LoadDescriptor;

// A one-collection descriptor: feature report of `featureBytes` data bytes (with report id 6
// when `numbered`) and an input report of `inputBytes` data bytes with report id 3.
std::vector<std::uint8_t> Descriptor(std::uint16_t page, std::uint8_t usage, int featureBytes,
                                     int inputBytes = 0, bool numbered = true) {
    // The header fixes one-byte fields for every report that follows, so each report count below
    // is a plain data-byte count.
    std::vector<std::uint8_t> d = {0x06,
                                   static_cast<std::uint8_t>(page & 0xFF),
                                   static_cast<std::uint8_t>(page >> 8),
                                   0x09,
                                   usage,
                                   0xA1,
                                   0x01,
                                   0x75,
                                   0x08};
    if (featureBytes > 0) {
        if (numbered) {
            // Without this report id the feature report is unnumbered, which changes how the
            // parser counts its length.
            d.insert(d.end(), {0x85, 0x06});
        }
        // The count is written low byte first in two bytes, so counts above 255 such as 519 and
        // 520 still fit.
        d.insert(d.end(), {0x96, static_cast<std::uint8_t>(featureBytes & 0xFF),
                           static_cast<std::uint8_t>(featureBytes >> 8), 0xB1, 0x02});
    }
    if (inputBytes > 0) {
        // Only one count byte is written here, so inputBytes must stay below 256.
        d.insert(d.end(), {0x85, 0x03, 0x95, static_cast<std::uint8_t>(inputBytes), 0x81, 0x02});
    }
    // Closes the collection; without it the parser rejects the descriptor as unclosed.
    d.push_back(0xC0);
    return d;
}

class Scan : public ::testing::Test {
protected:
    // Members are built in declaration order, so scope_ installs the fake backend before manager_
    // exists. Registering every startup-supported device makes the ids used below known to the
    // manager.
    Scan() : scope_(backend_), manager_(clock_) {
        for (const SupportedDevice& s : StartupSupportedDevices()) {
            manager_.AddSupported(s.vendorId, s.productId, s.productName, s.interfaceTag);
        }
    }
    // CloseAll forgets devices only while the manager is ready, and SetReady comes after Scan. So
    // the first RunScan closes nothing, and each later one starts from an empty list.
    void RunScan() {
        manager_.SetBusy(true);
        manager_.CloseAll();
        manager_.Scan();
        manager_.SetReady(true);
        manager_.SetBusy(false);
    }
    // Interface 0 is a boot keyboard. Interface 1 is one node carrying both a 520-byte
    // configuration collection and a 4-byte input notification collection.
    void AddLongKeyboard(const std::string& prefix, std::wstring product) {
        backend_.AddNode(prefix + "/0", 0x258A, 0x010C, 0, LoadDescriptor("boot_keyboard.hex"),
                         product);
        backend_.AddNode(prefix + "/1", 0x258A, 0x010C, 1,
                         LoadDescriptor("vendor_two_collections.hex"), product);
    }
    // Interface 1 of this family has an unnumbered 64-byte feature report, which the parser gives
    // as 65 bytes.
    void AddShortKeyboard(const std::string& prefix, std::wstring product) {
        backend_.AddNode(prefix + "/0", 0x0C45, 0x8075, 0, LoadDescriptor("boot_keyboard.hex"),
                         product);
        backend_.AddNode(prefix + "/1", 0x0C45, 0x8075, 1, LoadDescriptor("vendor_feature_64.hex"),
                         product);
    }

    FakeClock clock_;
    FakeHidBackend backend_;
    ScopedHidBackend scope_;
    DeviceManager manager_;
};

// Only the configuration collection becomes a device. The 4-byte input collection on the same node
// becomes the secondary transport rather than a second device.
TEST_F(Scan, OneKeyboardWithItsNotificationCollectionGivesOneDeviceAndASecondary) {
    AddLongKeyboard("k", L"VEKORA K87-1980");
    RunScan();
    ASSERT_EQ(manager_.Devices().size(), 1u);
    const KeyboardDevice& d = *manager_.Devices()[0];
    EXPECT_EQ(d.index, 0);
    EXPECT_EQ(d.vendorId, 0x258A);
    EXPECT_EQ(d.productId, 0x010C);
    EXPECT_EQ(d.product, L"VEKORA K87-1980");
    EXPECT_EQ(d.manufacturer, L"Vekora");
    // The fake backend reports release 0x0105, which is recorded as the text "105".
    EXPECT_EQ(d.release, L"105");
    ASSERT_NE(d.transport, nullptr);
    EXPECT_EQ(d.transport->featureReportLength, 520);
    ASSERT_NE(manager_.Secondary(), nullptr);
    EXPECT_EQ(manager_.Secondary()->inputReportLength, 4);
}

// Records keep the order in which the backend enumerates nodes, and each record's index equals its
// position.
TEST_F(Scan, TwoKeyboardsAreRecordedInEnumerationOrder) {
    AddLongKeyboard("a", L"VEKORA K98-1980");
    AddLongKeyboard("b", L"VEKORA K87-1980");
    RunScan();
    ASSERT_EQ(manager_.Devices().size(), 2u);
    EXPECT_EQ(manager_.FindDevice(0x258A, 0x010C, L"VEKORA K98-1980"), 0);
    EXPECT_EQ(manager_.FindDevice(0x258A, 0x010C, L"VEKORA K87-1980"), 1);
    EXPECT_EQ(manager_.Devices()[1]->index, 1);
}

// FindDevice compares the product string case-sensitively and also requires the product id to
// match. It returns -1 when nothing matches, even though the device was recorded.
TEST_F(Scan, ProductStringsMatchOnlyExactly) {
    AddLongKeyboard("k", L"VEKORA k87-1980");
    RunScan();
    ASSERT_EQ(manager_.Devices().size(), 1u);                                // recorded ...
    EXPECT_EQ(manager_.FindDevice(0x258A, 0x010C, L"VEKORA K87-1980"), -1);  // ... but unknown
    EXPECT_EQ(manager_.FindDevice(0x258A, 0x010C, L"VEKORA k87-1980"), 0);
    EXPECT_EQ(manager_.FindDevice(0x258A, 0x010D, L"VEKORA k87-1980"), -1);
}

// Parameters for Descriptor; featureBytes counts data bytes only, without the report id byte.
struct RejectCase {
    const char* name;
    std::uint16_t page;
    std::uint8_t usage;
    int featureBytes;
};

class ScanRejects : public Scan, public ::testing::WithParamInterface<RejectCase> {};

// Only an interface 1 node is added, so the boot keyboard path plays no part and only the
// synthetic collection is judged.
TEST_P(ScanRejects, InterfacesThatAreNotTheConfigurationCollection) {
    const RejectCase& c = GetParam();
    backend_.AddNode("x/1", 0x258A, 0x010C, 1, Descriptor(c.page, c.usage, c.featureBytes),
                     L"VEKORA K87-1980");
    RunScan();
    EXPECT_TRUE(manager_.Devices().empty());
    EXPECT_EQ(manager_.Secondary(), nullptr);
}

// Each case changes one parameter from the fixture configuration collection (page 0xFF00, usage 1,
// 520 bytes). Feature64 gives 63 data bytes plus the id byte, which is 64. Feature521 gives 520
// plus the id byte, which is 521.
INSTANTIATE_TEST_SUITE_P(Interfaces, ScanRejects,
                         ::testing::Values(RejectCase{"OtherUsagePage", 0xFF01, 1, 519},
                                           RejectCase{"OtherUsage", 0xFF00, 2, 519},
                                           RejectCase{"Feature64", 0xFF00, 1, 63},
                                           RejectCase{"Feature521", 0xFF00, 1, 520}),
                         [](const ::testing::TestParamInfo<RejectCase>& info) {
                             return info.param.name;
                         });

// Boot keyboard interfaces of both families are turned away from enumeration data alone, so
// openCount stays 0.
TEST_F(Scan, NeverAdmitsTheKeystrokeInterface) {
    backend_.AddNode("k/0", 0x258A, 0x010C, 0, LoadDescriptor("boot_keyboard.hex"), L"x");
    backend_.AddNode("s/0", 0x0C45, 0x8075, 0, LoadDescriptor("boot_keyboard.hex"), L"x");
    RunScan();
    EXPECT_TRUE(manager_.Devices().empty());
    EXPECT_EQ(backend_.openCount, 0);
}

// Vendor 0x1234 is not in the supported list, so the node is rejected before any open.
TEST_F(Scan, UnsupportedIdsAreNeverOpened) {
    backend_.AddNode("o/1", 0x1234, 0x010C, 1, LoadDescriptor("vendor_feature_520.hex"), L"x");
    RunScan();
    EXPECT_TRUE(manager_.Devices().empty());
    EXPECT_EQ(backend_.openCount, 0);
}

// For the 0x0C45 family the scan records the first matching interface and then stops. That
// interface is opened identify-only, and its 65-byte length is 64 data bytes plus the leading zero
// id byte.
TEST_F(Scan, OtherVendorRecordsTheFirstTaggedInterfaceAndStops) {
    AddShortKeyboard("s", L"VEKORA K61");
    AddShortKeyboard("t", L"VEKORA K68");
    AddLongKeyboard("k", L"VEKORA K87-1980");  // after the stop: never reached
    RunScan();
    ASSERT_EQ(manager_.Devices().size(), 1u);
    EXPECT_EQ(manager_.Devices()[0]->product, L"VEKORA K61");
    EXPECT_EQ(manager_.Devices()[0]->transport->featureReportLength, 65);
    EXPECT_TRUE(manager_.Devices()[0]->transport->identifyOnly);
}

// The failed open of s/1 is skipped and the scan goes on to t/1, which is recorded and stops the
// scan. k/1 also fails to open, so only the K68 remains.
TEST_F(Scan, AnInterfaceThatCannotBeOpenedIsSkipped) {
    AddShortKeyboard("s", L"VEKORA K61");
    AddShortKeyboard("t", L"VEKORA K68");
    backend_.Node("s/1")->openFails = true;
    AddLongKeyboard("k", L"VEKORA K87-1980");
    backend_.Node("k/1")->openFails = true;
    RunScan();
    ASSERT_EQ(manager_.Devices().size(), 1u);
    EXPECT_EQ(manager_.Devices()[0]->product, L"VEKORA K68");
}

// Scan alone leaves the manager not ready, so the first CloseAll keeps the record. After SetReady,
// CloseAll clears the devices and the secondary, and resets the ready flag.
TEST_F(Scan, CloseAllForgetsEverythingOnlyAfterAScan) {
    AddLongKeyboard("k", L"VEKORA K87-1980");
    manager_.Scan();  // not marked ready
    manager_.CloseAll();
    EXPECT_EQ(manager_.Devices().size(), 1u);
    manager_.SetReady(true);
    manager_.CloseAll();
    EXPECT_TRUE(manager_.Devices().empty());
    EXPECT_EQ(manager_.Secondary(), nullptr);
    EXPECT_FALSE(manager_.Ready());
}

// The second RunScan's CloseAll drops the old record, and the emptied backend yields nothing. As a
// result, the transport lookup for index 0 also returns null.
TEST_F(Scan, RescanAfterRemovalStartsFromAnEmptyList) {
    AddLongKeyboard("k", L"VEKORA K87-1980");
    RunScan();
    backend_.RemoveNode("k/0");
    backend_.RemoveNode("k/1");
    RunScan();
    EXPECT_TRUE(manager_.Devices().empty());
    EXPECT_EQ(manager_.Transport(0), nullptr);
}

}  // namespace
}  // namespace vekora
