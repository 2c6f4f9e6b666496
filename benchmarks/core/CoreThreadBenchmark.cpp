// While the application core runs "reset all" on a simulated 61-key keyboard on its own
// thread, the UI thread posts an intent every millisecond and runs the notifications that
// arrive. Prints how long the posts took (median, 99th percentile, maximum; the goal is well
// under 5 ms), how long notifications waited to be delivered, and how long the reset ran.
//
// Usage: bench_core [rounds]   (the simulator is started on a temporary socket)
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "RecordingView.h"
#include "SimProcess.h"
#include "app/core/CoreThread.h"

namespace {

using Steady = std::chrono::steady_clock;

double Micros(Steady::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vekora;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const auto home = std::filesystem::temp_directory_path() / "vekora-bench-core";
    std::filesystem::create_directories(home / "config");
    std::filesystem::create_directories(home / "run");
    setenv("VEKORA_HID_SIM", testing::SimProcess::SocketPath().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);

    std::printf("%5s %12s %12s %12s %14s %12s\n", "round", "post median", "post p99", "post max",
                "delivery max", "reset ms");
    for (int round = 1; round <= rounds; ++round) {
        testing::SimProcess sim({1});
        testing::RecordingView view;
        CoreThread thread(view);
        thread.Flush();
        thread.RunNotifications();

        std::atomic<bool> running{false};
        std::atomic<bool> done{false};
        Steady::time_point resetStart, resetEnd;
        thread.Post([&](AppCore& core) {
            resetStart = Steady::now();
            running = true;
            core.ResetAllProfiles();
            resetEnd = Steady::now();
            done = true;
        });
        while (!running) {
            std::this_thread::yield();
        }
        std::vector<double> posts;
        std::vector<double> deliveries;
        int sequence = 0;
        while (!done) {
            const auto posted = Steady::now();
            const int n = sequence++;
            thread.Post([n](AppCore& core) { core.SetPage(n % 2 ? kKeyPage : kFunctionPage); });
            posts.push_back(Micros(Steady::now() - posted));
            pollfd fd{thread.NotificationFd(), POLLIN, 0};
            if (poll(&fd, 1, 1) > 0) {
                const auto before = Steady::now();
                thread.RunNotifications();
                deliveries.push_back(Micros(Steady::now() - before));
            }
        }
        thread.Flush();
        std::printf(
            "%5d %9.1f us %9.1f us %9.1f us %11.1f us %12.1f\n", round, Percentile(posts, 0.5),
            Percentile(posts, 0.99), *std::max_element(posts.begin(), posts.end()),
            deliveries.empty() ? 0.0 : *std::max_element(deliveries.begin(), deliveries.end()),
            std::chrono::duration<double, std::milli>(resetEnd - resetStart).count());
    }
    std::filesystem::remove_all(home);
    return 0;
}
