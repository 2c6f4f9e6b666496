#include "tools/demo/DemoSteps.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tools/demo/DemoWalker.h"

namespace vekora::demo {

namespace {

// The simulated keyboards: device 0 is a 61-key RGB keyboard (own short reports), plugged in
// from the start; device 1 a 98-key RGB keyboard (driven through the device library), which
// takes its place in the last step.
constexpr int kRgb61 = 1;
constexpr int kRgb98 = 10;
const std::vector<int> kModels = {kRgb61, kRgb98};

// Main window controls.
constexpr int kKeyTab = 50;
constexpr int kLightTab = 51;
constexpr int kFunctionTab = 52;
constexpr int kMusicTab = 54;
constexpr int kWindowsKeyLock = 73;
constexpr int kCreateMacro = 59;
constexpr int kUserLightTab = 61;
constexpr int kEffectList = 63;
constexpr int kUserLightList = 64;
constexpr int kPresetList = 101;
constexpr int kRowHeight = 36;  // a row of the effect and user-light lists

// The macro editor's controls.
constexpr const char* kMacroEditor = "VekoraMacroDlg";
constexpr int kMacroClose = 33;
constexpr int kMacroName = 35;
constexpr int kMacroRecord = 37;
constexpr int kMacroSave = 52;

// Keys (HID usages).
constexpr int kCapsLock = 57;
constexpr int kKeyW = 26;
constexpr int kKeyD = 7;

// A JSON value as text, to tell whether a part of the keyboard's state changed.
std::string Dump(const Json* v) {
    if (!v)
        return "-";
    switch (v->kind) {
        case Json::Kind::Null:
            return "null";
        case Json::Kind::Bool:
            return v->boolean ? "true" : "false";
        case Json::Kind::Number:
            return std::to_string(v->number);
        case Json::Kind::String:
            return '"' + v->text + '"';
        case Json::Kind::Array: {
            std::string out = "[";
            for (const Json& item : v->items)
                out += Dump(&item) + ",";
            return out + "]";
        }
        case Json::Kind::Object: {
            std::string out = "{";
            for (const auto& [key, item] : v->fields)
                out += key + ":" + Dump(&item) + ",";
            return out + "}";
        }
    }
    return "";
}

// The parts of the keyboard's state each step changes. The device-library keyboards report
// lists per profile and slot; the short family reports one field per profile and slot.
std::string KeyMapOf(const Json& s) {
    if (const Json* maps = s.Get("key_maps"))
        return maps->items.empty() ? "" : Dump(&maps->items[0]);
    return Dump(s.Get("p1.keyMap"));
}
std::string LightingOf(const Json& s) {
    if (s.Get("light"))
        return Dump(s.Get("light"));
    return Dump(s.Get("p1.lightMode")) + Dump(s.Get("p1.lightBlock"));
}
std::string CustomLightOf(const Json& s) {
    if (s.Get("colour_slots"))
        return Dump(s.Get("colour_slots"));
    std::string out;
    for (int slot = 1; slot <= 5; ++slot)
        out += Dump(s.Get("light" + std::to_string(slot)));
    return out;
}
std::string MacrosOf(const Json& s) {
    if (s.Get("macros"))
        return Dump(s.Get("macros"));
    return Dump(s.Get("macroArea"));
}

// Waits until `part` of the keyboard's state differs from what it was before the step.
bool WaitChange(DemoWalker& w, int dev, std::string (*part)(const Json&), const std::string& before,
                const std::string& what) {
    return w.WaitSim(
        dev, [&](const Json& s) { return part(s) != before; }, what);
}

std::string Part(DemoWalker& w, int dev, std::string (*part)(const Json&)) {
    const auto state = w.SimState(dev);
    return state ? part(*state) : std::string();
}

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
    return w.ViewModel(kModels) == kRgb98 ? 1 : 0;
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
        "the keyboard is on Profile A");
}

bool SwapKeyboards(DemoWalker& w) {
    // While a keyboard is connected the window stays on it; the user swaps keyboards.
    const std::string unplugged = w.Session().SimCtl({"unplug", "0"});
    if (unplugged.rfind("ok", 0) != 0)
        return w.Fail("the simulator did not unplug the 61-key keyboard: " + unplugged);
    const std::string plugged = w.Session().SimCtl({"plug", std::to_string(kRgb98)});
    if (plugged.rfind("ok", 0) != 0)
        return w.Fail("the simulator did not plug in the 98-key keyboard: " + plugged);
    return w.WaitControl(
               49, [&](const InspectedControl&) { return w.ViewModel(kModels) == kRgb98; },
               "the keyboard view shows the 98-key layout", kMainTitle, std::chrono::seconds(10)) &&
           w.WaitSim(
               1, [](const Json& s) { return s.Bool("host_mode"); },
               "the 98-key keyboard is driven by the window") &&
           w.WaitText("Device connected!") && w.WaitTextGone("Device connected!") &&
           w.Picture("keyboard-98.png");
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

bool RemapKey(DemoWalker& w) {
    const int dev = Device(w);
    const int model = w.ViewModel(kModels);
    const std::string before = Part(w, dev, KeyMapOf);
    if (before.empty())
        return w.Fail("the simulator gave no state for the keyboard");
    return OpenPage(w, kKeyTab, "Key Set") && w.ClickKey(model, kCapsLock, "Caps Lock") &&
           w.HoverText("Multimedia") && w.HoverText("Play/Pause") && w.Picture("key-menu.png") &&
           w.ClickShownText("Play/Pause") && w.WaitText("Set Successful!") &&
           WaitChange(w, dev, KeyMapOf, before, "the keyboard's key map changes");
}

bool ChooseEffect(DemoWalker& w) {
    const int dev = Device(w);
    const std::string before = Part(w, dev, LightingOf);
    if (!OpenPage(w, kLightTab, "Light Set") || !w.WaitShown(kEffectList, "the effect list"))
        return false;
    const auto list = w.Control(kEffectList);
    if (!list)
        return w.Fail("the effect list went away");
    // The third effect: the first ones are the plain lights.
    return w.ClickInside(kEffectList, (list->screenRight - list->screenLeft) / 2,
                         2 * kRowHeight + kRowHeight / 2, "the third effect") &&
           WaitChange(w, dev, LightingOf, before, "the keyboard runs the chosen effect") &&
           // The view mirrors the keyboard's lights once the message has gone.
           w.WaitTextGone("Set Successful!") && w.Picture("lighting-page.png");
}

bool PaintUserLight(DemoWalker& w) {
    const int dev = Device(w);
    const int model = w.ViewModel(kModels);
    const std::string before = Part(w, dev, CustomLightOf);
    if (!w.Click(kUserLightTab, "the User Lights tab") ||
        !w.WaitShown(kUserLightList, "the user-light list"))
        return false;
    // A frame over W, E, S and D opens the colour picker at once.
    if (!w.DragKeys(model, kKeyW, kKeyD, "the keys W to D") ||
        !w.WaitShown(31, "the colour picker's wheel", "CustomLight2Dlg"))
        return false;
    const auto wheel = w.Control(31, "CustomLight2Dlg");
    if (!wheel)
        return w.Fail("the colour picker closed");
    const int half = (wheel->screenRight - wheel->screenLeft) / 2;
    return w.ClickInside(31, half + half * 2 / 3, half, "a colour on the wheel",
                         "CustomLight2Dlg") &&
           WaitChange(w, dev, CustomLightOf, before,
                      "the keyboard's custom light holds the painted keys") &&
           w.Picture("user-light.png");
}

bool RecordMacro(DemoWalker& w) {
    const int dev = Device(w);
    const std::string before = Part(w, dev, MacrosOf);
    return OpenPage(w, kKeyTab, "Key Set") && w.Click(kCreateMacro, "Create Macro") &&
           w.WaitShown(kMacroName, "the macro editor's name field", kMacroEditor) &&
           w.Click(kMacroName, "the macro name field", kMacroEditor) && w.Type("Hello") &&
           w.Click(kMacroRecord, "Record", kMacroEditor) && w.Type("hi") &&
           w.Click(kMacroRecord, "Stop", kMacroEditor) &&
           w.Click(kMacroSave, "Save", kMacroEditor) &&
           WaitChange(w, dev, MacrosOf, before, "the keyboard receives the macro") &&
           w.Picture("macro-editor.png") &&
           w.Click(kMacroClose, "the editor's close button", kMacroEditor) &&
           w.WaitWindowGone(kMacroEditor);
}

// The music frame the keyboard received last (hex), without its end mark.
std::string MusicFrameOf(const Json& s) {
    std::string hex = s.Get("music_frame") ? s.Str("music_frame") : s.Str("musicFrame");
    if (hex.size() >= 4 && hex.compare(hex.size() - 4, 4, "aa55") == 0)
        hex.resize(hex.size() - 4);
    return hex;
}

// How many keys the frame lights (bytes other than zero after the first four).
int LitBytes(const std::string& hex) {
    int lit = 0;
    for (std::size_t i = 8; i + 1 < hex.size(); i += 2)
        lit += hex.compare(i, 2, "00") != 0;
    return lit;
}

bool PlayMusic(DemoWalker& w) {
    const int dev = Device(w);
    std::string last;
    const bool lit = OpenPage(w, kMusicTab, "Music") &&
                     w.WaitShown(kPresetList, "the music presets") &&
                     w.WaitSim(
                         dev,
                         [&](const Json& s) {
                             last = MusicFrameOf(s);
                             return LitBytes(last) > 0;
                         },
                         "the keyboard receives music frames that light keys");
    if (!lit)
        return w.Fail(w.Failure() + "; last frame: " + last.substr(0, 80));
    return w.Picture("music-page.png");
}

struct Step {
    const char* name;
    bool (*run)(DemoWalker&);
};

const Step kSteps[] = {
    {"The window opens on a simulated keyboard", Start},
    {"Key page: Caps Lock becomes Play/Pause", RemapKey},
    {"Lighting page: the third effect", ChooseEffect},
    {"Lighting page: a user light painted on W, E, S and D", PaintUserLight},
    {"Key page: a macro recorded and saved", RecordMacro},
    {"Music page: the lights follow the sound", PlayMusic},
    {"Function page: lock the Windows key", LockWindowsKey},
    {"The 61-key keyboard is swapped for a 98-key RGB keyboard", SwapKeyboards},
};

}  // namespace

bool RunWalk(const std::filesystem::path& out, int steps) {
    DemoWalker walker(out, {kRgb61});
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
            const std::filesystem::path shot =
                out / ("failed-step-" + std::to_string(i + 1) + ".png");
            if (const auto code = walker.Session().WaitExit(walker.Session().MainPid(),
                                                            std::chrono::milliseconds(0)))
                std::fprintf(stderr, "demo: VekoraDriver has ended (exit status %d)\n", *code);
            if (walker.Session().ScreenshotWindow(shot))
                std::fprintf(stderr, "demo: the window at the failure: %s\n", shot.c_str());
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
