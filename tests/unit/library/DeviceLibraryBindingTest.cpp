/*
 * Tests DeviceLibraryBinding against a library kept in a fixed folder. The tests cover loading and
 * export lookup, the message box the sink receives when loading or opening fails, and the refusal
 * to load from the working directory. They also check the -1 that wrappers return with no library
 * or no opened handle, and the calls the library writes to its log file. A global environment sets
 * the log path and an unreachable HID simulator socket before any test runs. Each test truncates
 * the log in SetUp, so ReadLog sees only that test's calls, and a FakeClock records sleeps instead
 * of waiting.
 */
#include "app/device/library/DeviceLibraryBinding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RecordingView.h"
#include "app/device/FakeClock.h"
#include "app/device/ModelCatalogue.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// The folder name holds the process id and a per-test name, and any leftover from an earlier run
// with the same id is removed first, so the folder always starts empty.
fs::path TempDir(const char* name) {
    const fs::path dir =
        fs::temp_directory_path() / ("vekora-binding-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The name includes the process id, so separate test processes never share one log.
fs::path LogPath() {
    return fs::temp_directory_path() / ("vekora-binding-" + std::to_string(getpid()) + ".log");
}

std::string ReadLog() {
    std::ifstream in(LogPath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The library reads its settings once, when first used: give it a call log and a HID
// simulator socket nobody listens on, so no test can reach real hardware.
class LibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The last argument 1 overwrites any value already in the environment, so an outside
        // setting cannot redirect the log or the simulator.
        setenv("TARNEXIO_LOG", LogPath().c_str(), 1);
        setenv("VEKORA_HID_SIM", (fs::temp_directory_path() / "vekora-no-simulator").c_str(), 1);
    }
    void TearDown() override { fs::remove(LogPath()); }
};
// Registering at static initialisation makes gtest run SetUp before the first test, and gtest
// takes ownership of the environment object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);

class Binding : public ::testing::Test {
protected:
    // The log is shared by all tests, so it is emptied here and each ReadLog holds only the
    // current test's calls.
    void SetUp() override { std::ofstream(LogPath(), std::ios::trunc); }
    FakeClock clock_;
    testing::RecordingView view_;
};

TEST_F(Binding, LoadsTheLibraryFromItsFolderWithEveryExport) {
    DeviceLibraryBinding binding(VEKORA_TARNEXIO_DIR, clock_);
    binding.SetMessageBoxSink(
        [&](const std::wstring& t, const std::wstring& c) { view_.ShowMessageBox(t, c); });
    EXPECT_TRUE(binding.Load());
    EXPECT_TRUE(binding.Loaded());
    EXPECT_TRUE(view_.boxes.empty());
    const auto& fn = binding.Functions();
    EXPECT_NE(fn.SetDebug, nullptr);
    EXPECT_NE(fn.OpenDevice, nullptr);
    EXPECT_NE(fn.new_key_action, nullptr);
    EXPECT_NE(fn.SendMusicData, nullptr);
    EXPECT_EQ(fn.GetDLLVersion(), 0x0100);
}

TEST_F(Binding, MissingLibraryShowsLoadDllFailed) {
    DeviceLibraryBinding binding(TempDir("empty"), clock_);
    binding.SetMessageBoxSink(
        [&](const std::wstring& t, const std::wstring& c) { view_.ShowMessageBox(t, c); });
    EXPECT_FALSE(binding.Load());
    ASSERT_EQ(view_.boxes.size(), 1u);
    EXPECT_EQ(view_.boxes[0].text, L"Load dll failed");
    EXPECT_EQ(view_.boxes[0].caption, L"LoadLibrary");
}

TEST_F(Binding, IncompleteLibraryFailsEachTimeButStaysLoaded) {
    DeviceLibraryBinding binding(VEKORA_INCOMPLETE_TARNEXIO_DIR, clock_);
    binding.SetMessageBoxSink(
        [&](const std::wstring& t, const std::wstring& c) { view_.ShowMessageBox(t, c); });
    EXPECT_FALSE(binding.Load());
    EXPECT_TRUE(binding.Loaded());
    EXPECT_FALSE(binding.Load());
    EXPECT_EQ(view_.boxes.size(), 2u);
    // Open and its retry each show the message again; no call goes through.
    EXPECT_FALSE(
        binding.Open(0x258A, 0x010C, std::wstring(OpenCode(DeviceModel::K87Rgb)), nullptr));
    // Two failed loads and one failed Open leave three boxes in total.
    EXPECT_EQ(view_.boxes.size(), 3u);
    // The incomplete library is loaded, yet SetLED still returns -1 because no call goes through.
    EXPECT_EQ(binding.SetLED({}), -1);
}

TEST_F(Binding, NeverLoadsFromTheWorkingDirectory) {
    const fs::path cwd = TempDir("cwd");
    // A real copy of the library sits in the working directory while the binding's own folder is
    // empty, so a successful Load could only have come from the working directory.
    fs::copy_file(fs::path(VEKORA_TARNEXIO_DIR) / kDeviceLibraryFile, cwd / kDeviceLibraryFile);
    const fs::path before = fs::current_path();
    fs::current_path(cwd);
    DeviceLibraryBinding binding(TempDir("own"), clock_);
    binding.SetMessageBoxSink(
        [&](const std::wstring& t, const std::wstring& c) { view_.ShowMessageBox(t, c); });
    const bool loaded = binding.Load();
    // The old directory is restored right after Load, before any expectation, so later tests
    // resolve relative paths as before.
    fs::current_path(before);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(view_.boxes.size(), 1u);
}

TEST_F(Binding, TheProgramsFolderIsTheExecutablesFolder) {
    // On Linux /proc/self/exe links to the running executable, and the program's library folder
    // must be that file's parent directory.
    EXPECT_EQ(ProgramLibraryFolder(), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST_F(Binding, WrappersReportNotAvailableWithoutLibraryOrHandle) {
    DeviceLibraryBinding binding(VEKORA_TARNEXIO_DIR, clock_);
    std::uint8_t table[512] = {};
    EXPECT_EQ(binding.GetTable(table), -1);
    EXPECT_EQ(binding.SetTable(table), -1);
    EXPECT_EQ(binding.SetLED({}), -1);
    ASSERT_TRUE(binding.Load());
    EXPECT_EQ(binding.GetTable(table), -1);  // loaded, but no keyboard opened
    // GetTable is absent from the log, which shows the wrapper returned -1 without calling into
    // the library.
    EXPECT_TRUE(ReadLog().find("GetTable") == std::string::npos);
}

TEST_F(Binding, OpenWithoutAKeyboardCallsOpenDeviceOnly) {
    DeviceLibraryBinding binding(VEKORA_TARNEXIO_DIR, clock_);
    binding.SetMessageBoxSink(
        [&](const std::wstring& t, const std::wstring& c) { view_.ShowMessageBox(t, c); });
    EXPECT_FALSE(binding.Open(0x258A, 0x010C, std::wstring(OpenCode(DeviceModel::K98Rgb)),
                              reinterpret_cast<void*>(0x1234)));
    EXPECT_FALSE(binding.Opened());
    EXPECT_TRUE(view_.boxes.empty());
    const std::string log = ReadLog();
    // The open code travels as its bytes; the window and the reserved 0 as integers.
    EXPECT_NE(log.find("\"fn\": \"OpenDevice\", \"args\": [4660, 0], \"data\": "
                       "\"373636353662366637323631326436623339333832643732363736323032\""),
              std::string::npos)
        << log;
    // After a failed OpenDevice no SetMultiBoard call follows.
    EXPECT_EQ(log.find("SetMultiBoard"), std::string::npos);
}

TEST_F(Binding, ReopenPausesOneSecondAndUsesThe87KeyCode) {
    DeviceLibraryBinding binding(VEKORA_TARNEXIO_DIR, clock_);
    // With nothing loaded, Reopen returns at once and records no sleep.
    EXPECT_FALSE(binding.Reopen());  // nothing loaded: nothing to call
    EXPECT_TRUE(clock_.Sleeps().empty());
    ASSERT_TRUE(binding.Load());
    EXPECT_FALSE(binding.Reopen());
    // Once loaded, Reopen sleeps exactly once through the clock, for 1000 ms, before it calls the
    // library.
    EXPECT_EQ(clock_.Sleeps(), std::vector<int>{1000});
    EXPECT_NE(ReadLog().find("3736363536623666373236313264366233383337"), std::string::npos);
}

}  // namespace
}  // namespace vekora
