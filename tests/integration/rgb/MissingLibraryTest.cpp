// An RGB keyboard recognised while the device library is missing or incomplete: "Load dll
// failed" twice (the open and its retry), the keyboard stays connected, and every library call
// is skipped.
#include <gtest/gtest.h>

#include <chrono>

#include "LibrarySimState.h"
#include "RecordingView.h"
#include "app/core/DeviceScanHandler.h"
#include "app/device/Clock.h"
#include "app/device/KeyCodes.h"
#include "app/device/libcalls/LibraryUploads.h"
#include "app/device/library/DeviceLibraryBinding.h"

namespace vekora {
namespace {

using testing::SimProcess;

// Registered with googletest during static initialisation, which takes ownership of the
// environment.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::SimEnvironment);

// name becomes the test-name suffix; folder is where the binding looks for the library.
struct LibraryCase {
    const char* name;
    const char* folder;
};

class MissingLibrary : public ::testing::TestWithParam<LibraryCase> {
protected:
    // The simulator holds one keyboard of model code 9. scan_ gets the manager, session, database,
    // a callback opening the database for a model, the view, the binding and the clock; all of
    // these are declared before scan_ and built first. The supported list is registered so the
    // scan can recognise the keyboard.
    MissingLibrary()
        : sim_({9}),
          binding_(GetParam().folder, SystemClock::Instance()),
          scan_(
              manager_, session_, database_,
              [this](DeviceModel m) { return database_.OpenForModel(m); }, view_, binding_,
              SystemClock::Instance()),
          uploads_(binding_, SystemClock::Instance()) {
        for (const SupportedDevice& s : StartupSupportedDevices()) {
            manager_.AddSupported(s.vendorId, s.productId, s.productName, s.interfaceTag);
        }
        binding_.SetMessageBoxSink(
            [&](const std::wstring& t, const std::wstring& c) { view_.ShowMessageBox(t, c); });
    }

    // Counts simulator log entries on the feature interface; zero means no feature report reached
    // the keyboard.
    std::size_t FeatureReports() {
        std::size_t n = 0;
        for (const auto& e : sim_.Log()) {
            n += e.iface == "feature" ? 1 : 0;
        }
        return n;
    }

    SimProcess sim_;
    DeviceManager manager_;
    AppState session_;
    ConfigDatabase database_;
    testing::RecordingView view_;
    DeviceLibraryBinding binding_;
    DeviceScanHandler scan_;
    LibraryUploads uploads_;
};

// One folder that does not exist and one from VEKORA_INCOMPLETE_TARNEXIO_DIR.
INSTANTIATE_TEST_SUITE_P(Libraries, MissingLibrary,
                         ::testing::Values(LibraryCase{"Missing", "/nonexistent/vekora-no-library"},
                                           LibraryCase{"Incomplete",
                                                       VEKORA_INCOMPLETE_TARNEXIO_DIR}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(MissingLibrary, ShowsLoadDllFailedTwiceAndSkipsEveryCall) {
    testing::ClearTarnexioLog();
    const auto start = std::chrono::steady_clock::now();
    // The scan takes at least 1000 ms and shows two identical boxes, one for the open and one for
    // its retry. The session still records a connected K87Rgb, while uploads are not ready.
    scan_.Run();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    ASSERT_EQ(view_.boxes.size(), 2u);
    for (const auto& box : view_.boxes) {
        EXPECT_EQ(box.text, L"Load dll failed");
        EXPECT_EQ(box.caption, L"LoadLibrary");
    }
    EXPECT_TRUE(session_.connected);
    EXPECT_EQ(session_.model, DeviceModel::K87Rgb);
    EXPECT_FALSE(uploads_.Ready());

    KeyAssignment a;
    a.profile = 1;
    a.key_code = key::A;
    a.macro_type = 607;
    a.macro_value = 1;
    // Timing starts after the scan, so it measures only the calls below.
    const auto calls = std::chrono::steady_clock::now();
    // Each call returns its skipped value: -1, false or nullopt. The void calls just do nothing.
    EXPECT_EQ(uploads_.UploadKeyMap(DeviceModel::K87Rgb, 1, {a}, {}), -1);
    EXPECT_EQ(uploads_.SendLightMode(4), -1);
    EXPECT_FALSE(uploads_.SelectProfile(2));
    EXPECT_FALSE(uploads_.SendGameMode(true, true, true));
    uploads_.UploadUserLight(DeviceModel::K87Rgb, 1, 1, {});
    uploads_.UploadMacros(1, {});
    EXPECT_EQ(uploads_.ReadProfile(), std::nullopt);
    // Skipped means no re-open either: no 1000 ms pause, no further message.
    EXPECT_LT(std::chrono::steady_clock::now() - calls, std::chrono::milliseconds(900));
    EXPECT_EQ(view_.boxes.size(), 2u);
    EXPECT_EQ(FeatureReports(), 0u);
    const auto logged = testing::LoggedCalls();
    EXPECT_TRUE(std::find(logged.begin(), logged.end(), "SetKey") == logged.end());
    EXPECT_TRUE(std::find(logged.begin(), logged.end(), "SetLED") == logged.end());
}

}  // namespace
}  // namespace vekora
