// Prints how the window program behaves while its busiest pages run, against the simulator:
//   - input latency: how long the window's event loop takes to answer a request that arrives
//     from outside (the inspection socket is served by the same loop as the pointer and keys);
//   - UI work per music frame: the UI thread's processor time divided by the frames shown;
//   - the processor share of the whole program (all threads) on the lighting page with the
//     live preview running, and on the music page while a tone plays.
// Figures only; nothing here passes or fails. Run it with bench_pages.sh.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/window/WindowSession.h"

namespace vekora::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Processor time (user + system) in clock ticks of a process, or of one of its threads.
long long CpuTicks(pid_t pid, pid_t tid = 0) {
    const std::string path =
        tid ? "/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/stat"
            : "/proc/" + std::to_string(pid) + "/stat";
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = all.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::stoll(field);
        if (i == 15)
            stime = std::stoll(field);
    }
    return utime + stime;
}

class Tone {
public:
    Tone() {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            ::execl("/bin/bash", "bash", "-c",
                    "sox -n -t raw -r 48000 -e floating-point -b 32 -c 2 - synth 120 sine 440 "
                    "vol 0.01 2>/dev/null | pacat --format=float32le --rate=48000 --channels=2",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(pid_, pid_);
    }
    ~Tone() {
        ::kill(-pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

int ShortMusicFrames(const WindowSession& s) {
    std::ifstream log(s.Home() / "sim.log");
    int n = 0;
    for (std::string line; std::getline(log, line);)
        if (line.find("set_feature") != std::string::npos &&
            (line.find("\"data\": \"000420") != std::string::npos ||
             line.find("\"data\": \"0420") != std::string::npos))
            ++n;
    return n;
}

int MusicFrames(WindowSession& s, int model) {
    if (model == 1)
        return ShortMusicFrames(s);
    const auto state = s.SimState(0);
    return state ? state->Int("music_frames") : 0;
}

struct Latency {
    double p50 = 0, p95 = 0, max = 0;
};

Latency LoopLatency(WindowSession& s, int samples) {
    std::vector<double> ms;
    for (int i = 0; i < samples; ++i) {
        const auto t0 = Clock::now();
        if (s.Inspect())
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        std::this_thread::sleep_for(47ms);  // off the 33 ms beat
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return {};
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back()};
}

double CpuPercent(pid_t pid, std::chrono::seconds span) {
    const long long t0 = CpuTicks(pid);
    std::this_thread::sleep_for(span);
    const long long t1 = CpuTicks(pid);
    return 100.0 * static_cast<double>(t1 - t0) / static_cast<double>(sysconf(_SC_CLK_TCK)) /
           static_cast<double>(span.count());
}

void MusicPage(int model) {
    WindowSession session("bench-music-" + std::to_string(model), {model});
    const pid_t pid = session.Start();
    if (!session.WaitForMainWindow()) {
        std::printf("model %d: the window did not start\n", model);
        return;
    }
    std::this_thread::sleep_for(2s);
    session.Click(54);
    Tone tone;
    std::this_thread::sleep_for(2s);

    const long long ui0 = CpuTicks(pid, pid);
    const int frames0 = MusicFrames(session, model);
    const auto t0 = Clock::now();
    const Latency latency = LoopLatency(session, 100);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const int frames = MusicFrames(session, model) - frames0;
    const long long ui = CpuTicks(pid, pid) - ui0;
    const double uiMsPerFrame = frames > 0 ? 1000.0 * static_cast<double>(ui) /
                                                 static_cast<double>(sysconf(_SC_CLK_TCK)) / frames
                                           : 0;
    std::printf(
        "music page, model %d: %.1f frames/s to the keyboard; UI thread %.2f ms per "
        "frame; input latency p50 %.2f ms, p95 %.2f ms, max %.2f ms\n",
        model, frames / seconds, uiMsPerFrame, latency.p50, latency.p95, latency.max);
    std::printf("music page, model %d: whole program %.1f %% of a core\n", model,
                CpuPercent(pid, 10s));
    session.Screenshot("music");
}

// The reference: the key page, where nothing moves.
void KeyPage() {
    WindowSession session("bench-keys", {1});
    const pid_t pid = session.Start();
    if (!session.WaitForMainWindow()) {
        std::printf("key page: the window did not start\n");
        return;
    }
    std::this_thread::sleep_for(3s);
    std::printf("key page (reference), model 1: whole program %.1f %% of a core\n",
                CpuPercent(pid, 10s));
}

void LightingPage() {
    WindowSession session("bench-lighting", {1});
    const pid_t pid = session.Start();
    if (!session.WaitForMainWindow()) {
        std::printf("lighting: the window did not start\n");
        return;
    }
    std::this_thread::sleep_for(2s);
    session.Click(51);
    std::this_thread::sleep_for(2s);
    const Latency latency = LoopLatency(session, 60);
    std::printf(
        "lighting page (preview), model 1: input latency p50 %.2f ms, p95 %.2f ms, max "
        "%.2f ms\n",
        latency.p50, latency.p95, latency.max);
    std::printf("lighting page (preview), model 1: whole program %.1f %% of a core\n",
                CpuPercent(pid, 10s));
    session.Screenshot("lighting");
}

}  // namespace
}  // namespace vekora::testing

int main() {
    vekora::testing::KeyPage();
    vekora::testing::LightingPage();
    vekora::testing::MusicPage(1);
    vekora::testing::MusicPage(10);
    return 0;
}
