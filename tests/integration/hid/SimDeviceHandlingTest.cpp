// Window-side device handling against vekora-kbd-sim: hot-plug events, scans, messages and the
// device library, as the window and the command-line tool run them.
#include <gtest/gtest.h>
#include <poll.h>

#include <fstream>
#include <sstream>

#include "RecordingView.h"
#include "SimEnvironment.h"
#include "SimProcess.h"
#include "app/core/DeviceChangeHandler.h"
#include "app/core/DeviceScanHandler.h"
#include "app/platform/hotplug/HotplugMonitor.h"

namespace vekora {
namespace {

using testing::SimProcess;

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::SimEnvironment);

// Reads the whole log file at TarnexioLogPath; the result is empty if the file cannot be opened.
std::string TarnexioLog() {
    std::ifstream in(testing::TarnexioLogPath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts overlapping matches, since each search resumes one character after the last match: "aa"
// occurs twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Members are built in declaration order: the scan handler needs the manager, session, database,
// view and binding already built, and the change handler needs the scan handler, so reordering the
// fields would break the wiring.
class DeviceHandling : public ::testing::Test {
protected:
    explicit DeviceHandling(std::vector<int> models = {})
        : sim_(models),
          binding_(VEKORA_TARNEXIO_DIR, SystemClock::Instance()),
          scan_(
              manager_, session_, database_,
              [this](DeviceModel m) { return database_.OpenForModel(m); }, view_, binding_,
              SystemClock::Instance()),
          change_(session_, scan_),
          monitor_(HotplugMonitor::Create()) {
        // The supported products must be registered before the first scan, or no keyboard would be
        // recognised.
        for (const SupportedDevice& s : StartupSupportedDevices()) {
            manager_.AddSupported(s.vendorId, s.productId, s.productName, s.interfaceTag);
        }
        // Message boxes raised by the library binding land in the recording view's boxes.
        binding_.SetMessageBoxSink(
            [&](const std::wstring& t, const std::wstring& c) { view_.ShowMessageBox(t, c); });
        // The first scan runs with nothing plugged; only afterwards is the session marked as
        // initialised.
        scan_.Run();
        session_.initialised = true;
    }

    // Waits for hot-plug events and hands each to the device-change handler; returns how many
    // of them ran a scan.
    int DeliverEvents(int expected) {
        int delivered = 0;
        int scans = 0;
        while (delivered < expected) {
            // Each wait lasts up to 3 seconds; a timeout or error stops early, and one batch may
            // hold more events than expected.
            pollfd p{monitor_->Fd(), POLLIN, 0};
            if (poll(&p, 1, 3000) <= 0) {
                break;
            }
            for (const DeviceChangeEvent& e : monitor_->TakeEvents()) {
                ++delivered;
                scans += change_.OnDeviceChange(e) ? 1 : 0;
            }
        }
        return scans;
    }

    SimProcess sim_;
    DeviceManager manager_;
    AppState session_;
    ConfigDatabase database_;
    testing::RecordingView view_;
    DeviceLibraryBinding binding_;
    DeviceScanHandler scan_;
    DeviceChangeHandler change_;
    std::unique_ptr<HotplugMonitor> monitor_;
};

TEST_F(DeviceHandling, PlugAndUnplugShowTheMessages) {
    // Model 7 comes up as device 0 and is recognised as K61SE, with message 500.
    ASSERT_EQ(sim_.Ctl("plug 7"), "ok 0");
    // Two interfaces arrive; only the configuration interface (520-byte reports) rescans.
    EXPECT_EQ(DeliverEvents(2), 1);
    EXPECT_EQ(session_.model, DeviceModel::K61SE);
    EXPECT_EQ(view_.messages, std::vector<int>{500});

    // Unplugging adds message 501 and clears the model and the connection.
    ASSERT_EQ(sim_.Ctl("unplug 0"), "ok");
    EXPECT_EQ(DeliverEvents(2), 1);
    EXPECT_EQ(view_.messages, (std::vector<int>{500, 501}));
    EXPECT_EQ(session_.model, DeviceModel::None);
    EXPECT_FALSE(session_.connected);
}

// A trailing space or lower case in the product string keeps a device listed but never connected,
// and no message is shown.
TEST_F(DeviceHandling, AnotherProductStringIsNeverConnected) {
    ASSERT_EQ(sim_.Ctl("plug-product 9 258A 010C VEKORA K87-1980 "), "ok 0");
    ASSERT_EQ(sim_.Ctl("plug-product 9 258A 010C vekora k87-1980"), "ok 1");
    DeliverEvents(4);
    EXPECT_EQ(manager_.Devices().size(), 2u);
    EXPECT_FALSE(session_.connected);
    EXPECT_TRUE(view_.messages.empty());
}

// The keyboard accepts three reports and then disappears; the upload and the commit after it fail,
// Busy is cleared, and the removal is reported only once its hot-plug events arrive.
TEST_F(DeviceHandling, UnplugDuringAnUploadFailsQuietlyThenReportsTheRemoval) {
    ASSERT_EQ(sim_.Ctl("plug 1"), "ok 0");
    DeliverEvents(2);
    ASSERT_TRUE(session_.connected);
    ASSERT_EQ(sim_.Ctl("unplug-after 0 3"), "ok");

    std::vector<std::uint8_t> area(576, 0x22);
    EXPECT_FALSE(manager_.SendReport(area, 640, 0, true));
    EXPECT_FALSE(manager_.Busy());
    ShortPayload commit{0x04, 0x02};
    EXPECT_FALSE(manager_.SendReport(commit, 64, 0, true));  // the rest fails quietly too
    EXPECT_FALSE(manager_.Busy());
    EXPECT_EQ(view_.messages, std::vector<int>{500});
    EXPECT_EQ(sim_.Log().size(), 3u);  // the three reports that reached the keyboard

    EXPECT_EQ(DeliverEvents(2), 1);
    EXPECT_EQ(view_.messages, (std::vector<int>{500, 501}));
}

// The log is emptied first so only this test's calls are counted: one OpenDevice and one
// SetMultiBoard on plugging model 9, and no message box.
TEST_F(DeviceHandling, RgbKeyboardIsOpenedThroughTheDeviceLibraryOnce) {
    std::ofstream(testing::TarnexioLogPath(), std::ios::trunc);
    ASSERT_EQ(sim_.Ctl("plug 9"), "ok 0");
    DeliverEvents(2);
    ASSERT_TRUE(session_.connected);
    EXPECT_TRUE(binding_.Opened());
    EXPECT_TRUE(view_.boxes.empty());
    std::string log = TarnexioLog();
    EXPECT_EQ(Count(log, "\"fn\": \"OpenDevice\""), 1);
    EXPECT_EQ(Count(log, "\"fn\": \"SetMultiBoard\""), 1);

    // The replugged keyboard gets index 1.
    ASSERT_EQ(sim_.Ctl("unplug 0"), "ok");
    DeliverEvents(2);
    ASSERT_EQ(sim_.Ctl("plug 9"), "ok 1");
    DeliverEvents(2);
    // Connected again with its database, but the library keeps its handle.
    EXPECT_EQ(view_.messages, (std::vector<int>{500, 501, 500}));
    EXPECT_TRUE(database_.opened());
    log = TarnexioLog();
    EXPECT_EQ(Count(log, "\"fn\": \"OpenDevice\""), 1);
}

}  // namespace
}  // namespace vekora
