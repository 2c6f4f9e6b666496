#include "tools/demo/DemoSteps.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tools/demo/DemoWalker.h"

namespace vekora::demo {

namespace {

// The simulated keyboards: device 0 is a 98-key RGB keyboard (driven through the device
// library), device 1 a 61-key RGB keyboard (own short reports). The window chooses one at
// start; the steps check the simulated keyboard it is on.
constexpr int kRgb98 = 10;
constexpr int kRgb61 = 1;
const std::vector<int> kModels = {kRgb98, kRgb61};

// Main window controls.
constexpr int kKeyTab = 50;
constexpr int kLightTab = 51;
constexpr int kFunctionTab = 52;
constexpr int kMusicTab = 54;
constexpr int kWindowsKeyLock = 73;
constexpr int kDeviceList = 42;
// The device list shows three entries a row apart (the current one in the middle) and wraps
// around: the entry above the current one is the third, the 98-key RGB keyboard.
constexpr int kEntryAboveCurrent = 60;

bool Checked(const InspectedControl& c) {
    return c.checked == 1;
}

// Switches pages through the tab and waits for the tab to show the page as current.
bool OpenPage(DemoWalker& w, int tab, const std::string& name) {
    return w.Click(tab, "the " + name + " tab") &&
           w.WaitControl(tab, Checked, "the " + name + " tab is checked");
}

// The simulator's number of the keyboard the window shows.
int Device(DemoWalker& w) {
    return w.ViewModel(kModels) == kRgb61 ? 1 : 0;
}

// The keyboard's own profile (1..5).
int KeyboardProfile(const Json& s) {
    return s.Int("profile");
}

// Whether the keyboard has its Windows key locked (1, 0; -1 when the state does not say): a
// byte of the table on the device-library keyboards, bit 0 of the profile's game-mode byte on
// the short family.
int WindowsKeyLocked(const Json& s) {
    if (const Json* g = s.Get("game_mode"))
        return g->Int("win") != 0;
    const Json* b = s.Get("p" + std::to_string(KeyboardProfile(s)) + ".gameMode");
    if (!b)
        return -1;
    return (static_cast<int>(b->number) & 1) != 0;
}

bool Start(DemoWalker& w) {
    if (!w.StartWindow() || !w.CheckProgram() ||
        !w.WaitControl(kKeyTab, Checked, "the key page is current"))
        return false;
    // The scan runs after the window shows; the view is laid out for the keyboard it found.
    if (!w.WaitControl(
            49, [&](const InspectedControl&) { return w.ViewModel(kModels) != 0; },
            "the keyboard view shows the layout of one of the simulated keyboards"))
        return false;
    return w.WaitSim(
               Device(w), [](const Json& s) { return KeyboardProfile(s) == 1; },
               "the keyboard is on Profile A") &&
           w.Picture("start.png");
}

bool ChooseRgb98(DemoWalker& w) {
    if (w.ViewModel(kModels) != kRgb98) {
        const auto list = w.Control(kDeviceList);
        if (!list)
            return w.Fail("the device list is not shown");
        if (!w.ClickInside(kDeviceList, (list->screenRight - list->screenLeft) / 2,
                           kEntryAboveCurrent, "the 98-key entry of the device list"))
            return false;
    }
    if (!w.WaitControl(
            49, [&](const InspectedControl&) { return w.ViewModel(kModels) == kRgb98; },
            "the keyboard view shows the 98-key layout"))
        return false;
    return w.WaitSim(
               0, [](const Json& s) { return s.Bool("host_mode"); },
               "the 98-key keyboard is driven by the window") &&
           w.Picture("key-page.png");
}

bool LockWindowsKey(DemoWalker& w) {
    const int dev = Device(w);
    return OpenPage(w, kFunctionTab, "Function Set") &&
           w.WaitControl(
               kWindowsKeyLock, [](const InspectedControl& c) { return c.checked == 0; },
               "the Windows key lock starts off") &&
           w.WaitSim(
               dev, [](const Json& s) { return WindowsKeyLocked(s) == 0; },
               "the keyboard starts with its Windows key unlocked") &&
           w.Click(kWindowsKeyLock, "the Windows key lock switch") &&
           w.WaitControl(kWindowsKeyLock, Checked, "the Windows key lock switch turns on") &&
           w.WaitSim(
               dev, [](const Json& s) { return WindowsKeyLocked(s) == 1; },
               "the keyboard locks its Windows key") &&
           w.Picture("function-page.png");
}

struct Step {
    const char* name;
    bool (*run)(DemoWalker&);
};

const Step kSteps[] = {
    {"The window opens on a simulated keyboard", Start},
    {"The device list: choose the 98-key RGB keyboard", ChooseRgb98},
    {"Function page: lock the Windows key", LockWindowsKey},
};

}  // namespace

bool RunWalk(const std::filesystem::path& out, int steps) {
    DemoWalker walker(out, kModels);
    const int all = static_cast<int>(std::size(kSteps));
    const int count = steps > 0 && steps < all ? steps : all;
    for (int i = 0; i < count; ++i) {
        const Step& step = kSteps[i];
        std::printf("demo: step %d/%d: %s\n", i + 1, count, step.name);
        std::fflush(stdout);
        const std::size_t before = walker.Pictures().size();
        if (!step.run(walker)) {
            std::fprintf(stderr, "demo: step %d/%d \"%s\" failed: %s\n", i + 1, count, step.name,
                         walker.Failure().c_str());
            const std::string log = walker.Session().DriverLog();
            if (!log.empty()) {
                const std::size_t from = log.size() > 2000 ? log.size() - 2000 : 0;
                std::fprintf(stderr, "demo: the end of VekoraDriver's output:\n%s\n",
                             log.substr(from).c_str());
            }
            return false;
        }
        for (std::size_t p = before; p < walker.Pictures().size(); ++p)
            std::printf("demo: picture %s\n", walker.Pictures()[p].c_str());
        std::fflush(stdout);
    }
    std::printf("demo: all %d steps done; %zu pictures in %s\n", count, walker.Pictures().size(),
                out.c_str());
    return true;
}

}  // namespace vekora::demo
