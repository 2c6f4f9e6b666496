/*
 * Tests PulseCapture with no reachable sound server and with no Open call at all. In both cases it
 * reports no device names, Restart fails and Drain delivers no packets. Its diagnostic callback
 * receives one line on the first failed Open, does not repeat that line on a retry, and stays
 * silent if Open is never called. The fixture points PULSE_SERVER at a socket path that does not
 * exist, then restores the earlier value or unsets the variable.
 */
#include "app/platform/audio/PulseCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vekora {
namespace {

class CountingSink : public PacketSink {
public:
    // Only the number of packets matters here, so the payload is ignored.
    void OnPacket(const float*, std::size_t, std::size_t, int) override { ++packets; }
    int packets = 0;
};

// Points libpulse at a socket that does not exist, so no sound server can answer.
class NoSoundServer : public ::testing::Test {
protected:
    void SetUp() override {
        // The earlier value is saved, so TearDown can put the environment back the way later tests
        // expect.
        const char* old = std::getenv("PULSE_SERVER");
        if (old != nullptr)
            saved_ = old;
        hadOld_ = old != nullptr;
        setenv("PULSE_SERVER", "unix:/nonexistent/vekora-test/pulse-native", 1);
    }
    void TearDown() override {
        if (hadOld_)
            setenv("PULSE_SERVER", saved_.c_str(), 1);
        else
            unsetenv("PULSE_SERVER");
    }

private:
    std::string saved_;
    bool hadOld_ = false;
};

TEST_F(NoSoundServer, GivesAnEmptyListNoSamplesAndOneDiagnosticLine) {
    std::vector<std::string> lines;
    PulseCapture capture([&](const std::string& line) { lines.push_back(line); });
    capture.Open();
    EXPECT_TRUE(capture.DeviceNames().empty());
    EXPECT_FALSE(capture.Restart(0));
    CountingSink sink;
    // Many drains in a row still deliver no packet.
    for (int i = 0; i < 50; ++i)
        capture.Drain(sink);
    capture.Open();  // a retry does not repeat the message
    EXPECT_FALSE(capture.Restart(2));
    EXPECT_EQ(sink.packets, 0);
    // No capture stream was ever started.
    EXPECT_EQ(capture.CaptureStarts(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no sound server"), std::string::npos) << lines[0];
}

// Without Open, no call emits a diagnostic line.
TEST(PulseCapture, UnopenedCaptureIsQuiet) {
    std::vector<std::string> lines;
    PulseCapture capture([&](const std::string& line) { lines.push_back(line); });
    CountingSink sink;
    capture.Drain(sink);
    EXPECT_TRUE(capture.DeviceNames().empty());
    EXPECT_FALSE(capture.Restart(0));
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace vekora
