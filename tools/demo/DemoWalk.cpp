// vekora-demo-walk: the headless half of `make demo`. It starts VekoraDriver against
// vekora-kbd-sim (a 98-key RGB and a 61-key keyboard, in a temporary home), walks through
// the pages as a user would — clicking controls found through the inspection socket — checks
// after every step that the window or the simulated keyboard really changed, and saves a
// picture of the window after each step.
//
//   vekora-demo-walk --out DIR [--steps N]
//
// --steps N walks only the first N steps (1: the window opens on the simulated keyboard, as
// the installed-program check uses it). VEKORA_DRIVER_PROGRAM and VEKORA_SIM_PROGRAM choose
// other programs than the build tree's; the walk then checks that the window is that program's.
//
// It needs an X display with a window manager (scripts/demo.sh runs it under
// run_with_xvfb.sh --wm). Prints one line per step and the path of every picture; the first
// step that does not do what it says stops the walk with exit status 1, naming the step, the
// reason and the end of the program's log.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/demo/DemoSteps.h"

namespace {

namespace fs = std::filesystem;

int Usage(const char* why) {
    if (why)
        std::fprintf(stderr, "vekora-demo-walk: %s\n", why);
    std::fprintf(stderr, "usage: vekora-demo-walk --out DIR [--steps N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    int steps = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 1 || n > 1000)
                return Usage("--steps takes a number of steps from 1");
            steps = static_cast<int>(n);
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(nullptr);
            return 0;
        } else {
            return Usage((std::string("unknown argument ") + argv[i]).c_str());
        }
    }
    if (out.empty())
        return Usage("--out DIR is missing");
    if (!std::getenv("DISPLAY"))
        return Usage("no X display (DISPLAY is unset); run it through scripts/demo.sh");
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "vekora-demo-walk: cannot create %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    return vekora::demo::RunWalk(fs::absolute(out), steps) ? 0 : 1;
}
