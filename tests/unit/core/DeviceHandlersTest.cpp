/*
 * Checks the start-up scan and the device-change handler against a fake HID backend. The fixture
 * wires one DeviceManager, one shared AppState, a ConfigDatabase, a RecordingView and a
 * DeviceLibraryBinding into a DeviceScanHandler, and builds the DeviceChangeHandler over that same
 * state and scan handler. Each test plugs fake keyboards as two interface nodes and runs a scan.
 * It then reads the outcome from the state, the view's records, the database, the settings and the
 * models the applier saw. The parametrised suite feeds single change events and checks whether
 * each one led to a rescan.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "DescriptorFixtures.h"
#include "FakeHidBackend.h"
#include "RecordingView.h"
#include "app/core/DeviceChangeHandler.h"
#include "app/core/DeviceScanHandler.h"
#include "app/device/FakeClock.h"
#include "app/device/hid/HidInterfaceName.h"
#include "app/store/Folders.h"
#include "app/store/Settings.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;
using testing::FakeHidBackend;
using testing::LoadDescriptor;

// Members are built in declaration order, not in the order of the initialiser list, so each one
// can take references to the members declared above it.
class Handlers : public ::testing::Test {
protected:
    Handlers()
        : backend_(&clock_),
          scope_(backend_),
          manager_(clock_),
          binding_(EmptyFolder(), clock_),
          scan_(
              manager_, state_, database_,
              [this](DeviceModel m) { return database_.OpenForModel(m); }, view_, binding_, clock_),
          change_(state_, scan_) {
        // These run in the constructor body, after every member is already built, so no member's
        // constructor sees these values; only later calls such as SettingsFolder() and
        // ReadSettingInt do.
        setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
        // Start-up creates the settings folder before any device is seen.
        fs::create_directories(SettingsFolder());
        // Without these registrations the manager has nothing to match the plugged nodes against,
        // and no scan could connect.
        for (const SupportedDevice& s : StartupSupportedDevices()) {
            manager_.AddSupported(s.vendorId, s.productId, s.productName, s.interfaceTag);
        }
        // Message boxes from the library binding are routed into view_.boxes, so the tests can
        // count and read them.
        binding_.SetMessageBoxSink([this](const std::wstring& text, const std::wstring& caption) {
            view_.ShowMessageBox(text, caption);
        });
        // One entry is added for each model the scan applies, so applied_.size() counts the
        // applies across rescans.
        scan_.SetModelApplier([this] { applied_.push_back(state_.model); });
    }
    // Only home_ is removed here; the folder from EmptyFolder() stays behind.
    ~Handlers() override { fs::remove_all(home_); }

    // The folder name carries the process id, so parallel test processes get separate folders.
    // Nothing is ever written into it, and the missing-library test relies on that to make loading
    // fail.
    static fs::path EmptyFolder() {
        const fs::path dir =
            fs::temp_directory_path() / ("vekora-handlers-nolib-" + std::to_string(getpid()));
        fs::create_directories(dir);
        return dir;
    }

    // Each keyboard is two nodes, "<name>/0" and "<name>/1". Interface 0 always gets the boot
    // keyboard descriptor. Interface 1 gets vendor_two_collections.hex when the vendor id is
    // 0x258A and vendor_feature_64.hex for any other vendor.
    void Plug(const std::string& name, std::uint16_t vid, std::uint16_t pid, std::wstring product) {
        const bool longFamily = vid == 0x258A;
        backend_.AddNode(name + "/0", vid, pid, 0, LoadDescriptor("boot_keyboard.hex"), product);
        backend_.AddNode(
            name + "/1", vid, pid, 1,
            LoadDescriptor(longFamily ? "vendor_two_collections.hex" : "vendor_feature_64.hex"),
            product);
    }
    // Only the backend changes here; the state sees the removal only once a scan runs afterwards.
    void Unplug(const std::string& name) {
        backend_.RemoveNode(name + "/0");
        backend_.RemoveNode(name + "/1");
    }
    // The path is also the backend node name, so "k/1" names a plugged node and "gone/1" names
    // none.
    static DeviceChangeEvent Event(DeviceChangeKind kind, std::uint16_t vid, std::uint16_t pid,
                                   int mi, const std::string& path) {
        return {kind, BuildInterfaceName(vid, pid, mi, 0, path), path};
    }

    fs::path home_ = fs::temp_directory_path() / ("vekora-handlers-" + std::to_string(getpid()));
    FakeClock clock_;
    // backend_ must follow clock_ because its constructor takes &clock_, and scope_ follows
    // backend_, so scope_ is destroyed before the backend it wraps.
    FakeHidBackend backend_;
    ScopedHidBackend scope_;
    DeviceManager manager_;
    AppState state_;
    ConfigDatabase database_;
    testing::RecordingView view_;
    DeviceLibraryBinding binding_;
    // Every reference scan_ takes, and the this-capturing database lambda, points at members
    // declared above it; change_ is declared after scan_ for the same reason.
    DeviceScanHandler scan_;
    DeviceChangeHandler change_;
    std::vector<DeviceModel> applied_;
};

TEST_F(Handlers, StartupScanConnectsQuietly) {
    Plug("k", 0x258A, 0x010C, L"VEKORA K87-1980");
    scan_.Run();
    EXPECT_EQ(state_.model, DeviceModel::K87Rgb);
    EXPECT_TRUE(state_.connected);
    EXPECT_TRUE(state_.knownDevices[0].online);
    EXPECT_EQ(state_.knownDevices[0].deviceIndex, 0);
    EXPECT_EQ(state_.knownDevices[1].deviceIndex, -1);
    EXPECT_EQ(view_.usb, std::vector<bool>{true});
    // state_.initialised is still false, so the scan connects without posting any view message.
    EXPECT_TRUE(view_.messages.empty());  // not initialised yet
    EXPECT_EQ(view_.entries, std::vector<int>{1});
    EXPECT_TRUE(database_.opened());
    EXPECT_NE(database_.path().find("vekora87k_rgb"), std::string::npos);
    EXPECT_EQ(ReadSettingInt("DevType"), 9);
    EXPECT_EQ(applied_, std::vector<DeviceModel>{DeviceModel::K87Rgb});
    EXPECT_TRUE(state_.revisionFlag);
    EXPECT_TRUE(manager_.Ready());
    EXPECT_FALSE(manager_.Busy());
}

// The K98 model loads a device library, and EmptyFolder() holds none, so the load fails.
TEST_F(Handlers, MissingDeviceLibraryIsReportedTwiceAndTheKeyboardStaysConnected) {
    Plug("k", 0x258A, 0x010C, L"VEKORA K98-1980");
    scan_.Run();
    ASSERT_EQ(view_.boxes.size(), 2u);
    EXPECT_EQ(view_.boxes[1].text, L"Load dll failed");
    EXPECT_EQ(view_.boxes[1].caption, L"LoadLibrary");
    // A single 1000 ms sleep on the fake clock falls between the two reports, and the clock is
    // never really blocked.
    EXPECT_EQ(clock_.Sleeps(), std::vector<int>{1000});
    EXPECT_TRUE(state_.connected);
    EXPECT_EQ(state_.model, DeviceModel::K98Rgb);
}

TEST_F(Handlers, UnplugAndReplugShowTheMessagesOnceInitialised) {
    Plug("k", 0x258A, 0x010C, L"VEKORA K61SE");
    scan_.Run();
    // Setting this flag by hand is what makes the later unplug and replug post view messages.
    state_.initialised = true;

    Unplug("k");
    scan_.Run();
    EXPECT_EQ(view_.messages, std::vector<int>{501});
    EXPECT_EQ(state_.model, DeviceModel::None);
    EXPECT_FALSE(state_.connected);
    EXPECT_FALSE(state_.knownDevices[5].online);
    EXPECT_FALSE(database_.opened());
    EXPECT_EQ(view_.usb, (std::vector<bool>{true, false}));

    Plug("k", 0x258A, 0x010C, L"VEKORA K61SE");
    scan_.Run();
    EXPECT_EQ(view_.messages, (std::vector<int>{501, 500}));
    EXPECT_TRUE(database_.opened());
    EXPECT_EQ(applied_.size(), 2u);
    // Both views of the list show 0 because the current K61SE model has no marked entry.
    EXPECT_EQ(view_.entries, (std::vector<int>{0, 0}));  // none marked while model 0
}

TEST_F(Handlers, TwoKeyboardsBothGoOnlineAndTheLastMatchedIsCurrent) {
    Plug("a", 0x258A, 0x010C, L"VEKORA K98-1980");
    Plug("b", 0x258A, 0x010C, L"VEKORA K87-1980");
    scan_.Run();
    EXPECT_TRUE(state_.knownDevices[0].online);
    EXPECT_TRUE(state_.knownDevices[1].online);
    // The K98 keyboard sits at device index 1 and is the one whose model becomes current.
    EXPECT_EQ(state_.knownDevices[0].deviceIndex, 1);
    EXPECT_EQ(state_.knownDevices[1].deviceIndex, 0);
    EXPECT_EQ(state_.model, DeviceModel::K98Rgb);
    EXPECT_EQ(view_.entries, std::vector<int>{2});
}

TEST_F(Handlers, AProductStringOfOtherCaseNeverConnects) {
    Plug("k", 0x258A, 0x010C, L"VEKORA k87-1980");
    state_.initialised = true;
    scan_.Run();
    // The node is still listed by the manager, but the product string match is case-sensitive, so
    // no model is taken from it.
    EXPECT_EQ(manager_.Devices().size(), 1u);
    EXPECT_FALSE(state_.connected);
    EXPECT_EQ(state_.model, DeviceModel::K98Rgb);  // unchanged
    EXPECT_TRUE(view_.messages.empty());
    EXPECT_FALSE(database_.opened());
}

TEST_F(Handlers, ShortFamilyKeyboardSetsTheRevisionFlag) {
    Plug("s", 0x0C45, 0x8075, L"VEKORA K61");
    scan_.Run();
    EXPECT_EQ(state_.model, DeviceModel::K61);
    EXPECT_TRUE(state_.revisionFlag);
    EXPECT_EQ(view_.entries, std::vector<int>{0});
    EXPECT_TRUE(view_.boxes.empty());  // no device library for own-report models
}

// `scans` is both the expected return of OnDeviceChange and the expected manager_.Ready()
// afterwards.
struct ChangeCase {
    const char* name;
    DeviceChangeKind kind;
    std::uint16_t vid;
    std::uint16_t pid;
    int mi;
    const char* path;
    bool scans;
};

class DeviceChange : public Handlers, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DeviceChange, RescansOnlyForTheKeyboardsConfigurationInterface) {
    Plug("k", 0x258A, 0x010C, L"VEKORA K87-1980");
    Plug("s", 0x0C45, 0x8075, L"VEKORA K61");
    // This extra node has only interface 1, and its descriptor differs from both Plug descriptors,
    // so it is a configuration-interface candidate that should not trigger a rescan.
    backend_.AddNode("odd/1", 0x258A, 0x010C, 1, LoadDescriptor("vendor_input_4.hex"), L"x");
    const ChangeCase& c = GetParam();
    EXPECT_EQ(change_.OnDeviceChange(Event(c.kind, c.vid, c.pid, c.mi, c.path)), c.scans);
    EXPECT_EQ(manager_.Ready(), c.scans);
}

// The names double as test names. "gone/1" has no node, so its arrival cannot be opened, while its
// removal with the keyboard's ids still rescans; the removal with other ids does not.
INSTANTIATE_TEST_SUITE_P(
    Events, DeviceChange,
    ::testing::Values(ChangeCase{"ArrivalOf520ByteInterface", DeviceChangeKind::Arrival, 0x258A,
                                 0x010C, 1, "k/1", true},
                      ChangeCase{"ArrivalOf65ByteInterface", DeviceChangeKind::Arrival, 0x0C45,
                                 0x8075, 1, "s/1", true},
                      ChangeCase{"ArrivalWithoutFeatureReports", DeviceChangeKind::Arrival, 0x258A,
                                 0x010C, 1, "odd/1", false},
                      ChangeCase{"ArrivalOfKeystrokeInterface", DeviceChangeKind::Arrival, 0x258A,
                                 0x010C, 0, "k/0", false},
                      ChangeCase{"ArrivalThatCannotBeOpened", DeviceChangeKind::Arrival, 0x258A,
                                 0x010C, 1, "gone/1", false},
                      ChangeCase{"RemovalOfConfigurationInterface", DeviceChangeKind::Removal,
                                 0x258A, 0x010C, 1, "gone/1", true},
                      ChangeCase{"RemovalOfOtherDevice", DeviceChangeKind::Removal, 0x046D, 0xC52B,
                                 1, "m/1", false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vekora
