// The music page end to end: a simulated 61-key keyboard, a private sound server with a null
// sink (with_pulse.sh), and a 440 Hz tone played into it. While the page is shown, music frames
// reach the keyboard and the keys of the tone's columns are the brightest; leaving the page
// stops the frames.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/device/DeviceModel.h"
#include "app/device/MatrixIndex.h"
#include "app/features/music/SamplingGrid.h"
#include "tests/support/window/WindowSession.h"

namespace vekora::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kKeyTab = 50;
constexpr int kMusicTab = 54;
constexpr int kDeviceList = 85;
constexpr int kPresetList = 101;

// A sine tone into the default output while it lives.
class Tone {
public:
    explicit Tone(int hertz) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            const std::string pipeline =
                "sox -n -t raw -r 48000 -e floating-point -b 32 -c 2 - synth 60 sine " +
                std::to_string(hertz) +
                " vol 0.003 2>/dev/null | pacat --format=float32le --rate=48000 --channels=2";
            ::execl("/bin/bash", "bash", "-c", pipeline.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(pid_, pid_);
    }
    ~Tone() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

// Music frame transactions the simulator has seen (its log: short command 0x04 0x20).
int MusicFrames(const WindowSession& s) {
    std::ifstream log(s.Home() / "sim.log");
    int n = 0;
    for (std::string line; std::getline(log, line);)
        if (line.find("\"op\": \"set_feature\"") != std::string::npos &&
            (line.find("\"data\": \"000420") != std::string::npos ||
             line.find("\"data\": \"0420") != std::string::npos))
            ++n;
    return n;
}

std::vector<int> Bytes(const std::string& hex) {
    std::vector<int> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Brightness (red + green + blue) of each grid column of the 61-key keyboard in a short music
// frame. Each entry carries its own index, which tells the light table the keyboard uses.
std::vector<int> ColumnBrightness(const std::vector<int>& frame) {
    const SamplingGrid* grid = SamplingGridOf(DeviceModel::K61);
    std::vector<int> best;
    int bestMatches = 0;
    for (bool revision : {false, true}) {
        std::vector<int> out(static_cast<std::size_t>(grid->columns), 0);
        int matches = 0;
        for (int r = 0; r < grid->rows; ++r)
            for (int c = 0; c < grid->columns; ++c) {
                const int key = grid->KeyAt(r, c);
                const int index = key ? LightMatrixIndex(DeviceModel::K61, revision, key) : 0;
                const auto at = static_cast<std::size_t>(index) * 4;
                if (index <= 0 || at + 3 >= frame.size() || frame[at] != index)
                    continue;
                ++matches;
                out[static_cast<std::size_t>(c)] += frame[at + 1] + frame[at + 2] + frame[at + 3];
            }
        if (matches > bestMatches) {
            bestMatches = matches;
            best = out;
        }
    }
    // Nearly every key of the grid must be found, or the frame is not the 61-key keyboard's.
    return bestMatches >= 55 ? best : std::vector<int>{};
}

TEST(MusicWindow, ATonesColumnsAreTheBrightestAndLeavingStopsTheFrames) {
    WindowSession session("music", {1});
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(session.Click(kMusicTab));
    ASSERT_TRUE(session.WaitFor([](const InspectedTree& t) {
        const auto* w = t.Window("Vekora Control Hub");
        const auto* c = w ? w->Control(kPresetList) : nullptr;
        return c && c->visible;
    }));
    // The device list names the default output as the desktop does.
    EXPECT_TRUE(session.WaitFor(
        [](const InspectedTree& t) {
            const auto* c = t.Window("Vekora Control Hub")->Control(kDeviceList);
            return c && c->text.find("E2E-Speakers") != std::string::npos;
        },
        5s))
        << "the device list does not show the sink's description";

    Tone tone(440);
    std::this_thread::sleep_for(2s);
    const int before = MusicFrames(session);
    std::vector<int> columns(15, 0);
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(200ms);
        const auto state = session.SimState(0);
        ASSERT_TRUE(state);
        const std::vector<int> c = ColumnBrightness(Bytes(state->Str("musicFrame")));
        ASSERT_EQ(c.size(), columns.size())
            << "the music frame does not hold the 61-key keys: " << state->Str("musicFrame") << " ("
            << MusicFrames(session) << " frames)";
        for (std::size_t k = 0; k < c.size(); ++k)
            columns[k] += c[k];
    }
    const int during = MusicFrames(session);
    session.Screenshot("1-tone");
    EXPECT_GT(during - before, 10) << "music frames do not reach the keyboard";
    // 440 Hz at 48 kHz lies in bin 4 or 5 of the 512-point spectrum: picture columns 16..23,
    // which grid column 1 (picture column 17) samples. The tone is quiet enough that its bars
    // do not reach the top, so the columns can be told apart.
    std::string dump;
    for (int v : columns)
        dump += std::to_string(v) + " ";
    std::printf("column brightness: %s\n", dump.c_str());
    EXPECT_GT(columns[1], 0) << dump;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (k != 1) {
            EXPECT_LT(columns[k], columns[1]) << "column " << k << ": " << dump;
        }
    }
    // Far from the tone the keys stay at the background (none: unlit).
    for (std::size_t k = 5; k < columns.size(); ++k)
        EXPECT_LT(columns[k] * 4, columns[1]) << "column " << k << ": " << dump;

    ASSERT_TRUE(session.Click(kKeyTab));
    std::this_thread::sleep_for(600ms);
    const int after = MusicFrames(session);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(MusicFrames(session), after) << "frames go on after leaving the page";
    session.Screenshot("2-left");
}

}  // namespace
}  // namespace vekora::testing
