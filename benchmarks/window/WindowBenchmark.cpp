// Figures of the window program, measured on the real VekoraDriver against the simulator
// (run it under the e2e runner: run_with_xvfb.sh --wm build/benchmarks/window/bench_window).
// It prints, never judges:
//   - start to shown: from starting the program to a shown main window whose event loop
//     answers the inspection socket (the first paint has happened by then);
//   - resident memory two seconds after start;
//   - idle CPU on the key page over five seconds;
//   - input latency while the core resets all profiles: a page tab clicked with xdotool until
//     the window reports the page switched, sampled during the reset's 1.4 s.
#include <sys/types.h>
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

using namespace std::chrono_literals;
using vekora::testing::InspectedTree;
using vekora::testing::InspectedWindow;
using vekora::testing::WindowSession;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

long RssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// utime + stime of the process, in clock ticks.
long long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream rest(all.substr(all.rfind(')') + 2));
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

bool TabChecked(const InspectedTree& tree, int tab) {
    const InspectedWindow* main = tree.Window("Vekora Control Hub");
    return main && main->Control(tab) && main->Control(tab)->checked == 1;
}

// Clicks the key and function tabs in turn until `until`; each sample is the time from the
// click to the inspection socket reporting the tab checked (polled every 2 ms).
std::vector<double> ClickLatencies(WindowSession& session, Clock::time_point until) {
    std::vector<double> samples;
    const int tabs[] = {52, 50};
    for (int i = 0; Clock::now() < until && i < 30; ++i) {
        const int tab = tabs[i % 2];
        const auto click = Clock::now();
        if (!session.Click(tab))
            break;
        bool seen = false;
        while (!seen && Clock::now() - click < 5s) {
            const auto tree = session.Inspect();
            seen = tree && TabChecked(*tree, tab);
            if (!seen)
                std::this_thread::sleep_for(2ms);
        }
        if (!seen)
            break;
        samples.push_back(Ms(Clock::now() - click));
    }
    std::sort(samples.begin(), samples.end());
    return samples;
}

void Print(const char* label, const std::vector<double>& samples) {
    if (samples.empty()) {
        std::printf("%s no samples\n", label);
        return;
    }
    std::printf(
        "%s median %6.1f ms, max %6.1f ms over %zu clicks (goal < 50 ms; includes "
        "starting xdotool and the inspection round trip)\n",
        label, samples[samples.size() / 2], samples.back(), samples.size());
}

}  // namespace

int main() {
    {
        WindowSession session("bench", {7});
        const auto started = Clock::now();
        const pid_t pid = session.Start();
        if (!session.WaitForMainWindow(20s)) {
            std::fprintf(stderr, "the window did not appear\n");
            return 1;
        }
        std::printf("start to shown window:        %8.1f ms  (goal < 300 ms)\n",
                    Ms(Clock::now() - started));
        session.WaitForQuietKeyboard();
        std::this_thread::sleep_for(2s);
        std::printf("resident memory after start:  %8.1f MB  (goal < 60 MB)\n",
                    RssKb(pid) / 1024.0);

        const long long before = CpuTicks(pid);
        const auto from = Clock::now();
        std::this_thread::sleep_for(5s);
        const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
        const double cpu = (CpuTicks(pid) - before) / static_cast<double>(sysconf(_SC_CLK_TCK));
        std::printf("idle CPU on the key page:     %8.2f %% of a core  (goal < 0.5 %%)\n",
                    100.0 * cpu / seconds);

        // Input latency: a page tab clicked until the window reports the switch, first with
        // the core idle, then while it resets all profiles (system menu, 105, OK).
        const auto idle = ClickLatencies(session, Clock::now() + 1500ms);
        Print("input latency, core idle:      ", idle);
        session.Click(46);
        session.ClickMenuEntry(105);
        session.WaitFor([](const InspectedTree& t) { return t.Window("ResetMsgBoxDlg"); }, 5s);
        session.Click(34, "ResetMsgBoxDlg");
        const auto busy = ClickLatencies(session, Clock::now() + 1400ms);
        Print("input latency, during reset all:", busy);
    }
    return 0;
}
