// Each synchronisation flow, run against vekora-kbd-sim twice: once on a FakeClock, which
// takes no time for a pause but adds up every pause the flow and the exchange operations
// mandate, and once in real time. Prints the real duration, the mandated pauses, the number of
// reports and the overhead against the goal (10 % of the pauses plus 1 ms per report), and a
// music frame's duration per family against the 33 ms tick.
//
// Usage: bench_protocol [repetitions]   (the simulator is started on a temporary socket)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <random>
#include <string>

#include "SimProcess.h"
#include "app/core/AppCore.h"
#include "app/core/DeviceSync.h"
#include "app/core/ProfileSettings.h"
#include "app/device/FakeClock.h"

namespace vekora {
namespace {

// A view that shows nothing: the benchmark measures the reports.
class NullView : public AppView {
public:
    // Every override has an empty body, so the flows run exactly as with a real window but nothing
    // is drawn or stored by the view.
    void ShowMessage(int) override {}
    void ShowMessageBox(const std::wstring&, const std::wstring&) override {}
    void ShowDiagnostic(const std::string&) override {}
    void ShowModel(DeviceModel, const std::vector<int>&) override {}
    void ShowUsbConnected(bool) override {}
    void MarkDeviceListEntry(int) override {}
    void SetKeyLabel(int, const std::wstring&) override {}
    void ClearKeyLabels() override {}
    void SetKeyColours(const std::vector<KeyLight>&) override {}
    void ClearKeyColours() override {}
    void RedrawKeyboard() override {}
    void ShowProfile(int) override {}
    void ShowEffectList(const std::vector<EffectListItem>&) override {}
    void SelectEffect(std::optional<int>) override {}
    void ShowUserLights(const std::vector<UserLightListItem>&, int) override {}
    void ShowLocks(GameModeSwitches) override {}
    void ShowMacros(const std::vector<StoredMacro>&) override {}
    void ShowMusicPresets(const std::vector<MusicLayer>&, int) override {}
    void ShowLanguage(int) override {}
    void ShowAutorun(bool) override {}
};

// Load always answers 2, LoadSlot always answers 1, and both stores keep nothing and return a
// default StoreResult, so whatever a flow stores, every later run reads back the same two values.
class FixedSettings : public ProfileSettings {
public:
    int Load(DeviceModel) override { return 2; }
    StoreResult Store(DeviceModel, int) override { return {}; }
    int LoadSlot(DeviceModel) override { return 1; }
    StoreResult StoreSlot(DeviceModel, int) override { return {}; }
};

// The name is printed in the table's flow column; run is the single user action that RunOnce
// times, after all of its setup has finished.
struct Flow {
    const char* name;
    std::function<void(AppCore&)> run;
};

// Seeds the store so the flows have data to act on: four key assignments on profile 2 (key codes
// 4, 5, 6 and 44, macro type 604, value key code plus one), a macro of 60 events, a second macro
// named spare, and a user light with one green key colour on key 4.
void FillStore(ConfigDatabase& db) {
    for (int code : {4, 5, 6, 44}) {
        KeyAssignment a;
        a.profile = 2;
        a.key_code = code;
        a.macro_type = 604;
        a.macro_value = code + 1;
        db.SaveKeyAssignment(a);
    }
    MacroDefinition d;
    d.name = L"bench";
    d.play_times = 1;
    const int id = db.InsertMacro(d);
    for (int i = 0; i < 60; ++i) {
        MacroEvent e;
        e.macro_id = id;
        e.record_index = i;
        // The events repeat in threes by i % 3: 0 gives type 2, 1 gives type 3, both with value
        // 65, and 2 gives type 1 with value 20; so i = 4 gives type 3, value 65, and i = 5 gives
        // type 1, value 20.
        e.type = i % 3 == 2 ? 1 : 2 + i % 3;
        e.value = i % 3 == 2 ? 20 : 65;
        db.AddMacroEvent(e);
    }
    MacroDefinition spare = d;
    spare.name = L"spare";
    db.InsertMacro(spare);
    const int light = db.AddUserLight(L"bench");
    KeyColour c;
    c.profile = 1;
    c.light = light;
    c.key_code = 4;
    c.key_rgb = 0x00FF00;
    db.SaveKeyColours({c});
}

// ms is the wall time of the flow alone; pauses is the sum of the FakeClock's recorded sleeps and
// stays 0 on a real-clock run; reports counts the simulator's set_feature and get_feature entries.
struct Measure {
    double ms = 0;
    int pauses = 0;
    int reports = 0;
};

// Each call starts its own simulator for the model and its own core in a folder named from two
// random numbers, so no run sees the database or device state of an earlier one.
Measure RunOnce(DeviceModel model, const Flow& flow, Clock& clock, bool fake) {
    testing::SimProcess sim({ToCode(model)});
    std::random_device rd;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vekora-bench-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder / "db");
    NullView view;
    FixedSettings settings;
    CoreOptions options;
    options.clock = &clock;
    options.settings = &settings;
    options.dataFolder = folder;
    AppCore core(view, options);
    core.Attach();
    FillStore(core.Database());
    core.SelectUserLight(0);
    core.SetPage(kMusicPage);
    core.SetMusicRunning(true);

    // static_cast does not check the type, so a caller passing fake = true must pass a FakeClock.
    auto* fakeClock = fake ? static_cast<FakeClock*>(&clock) : nullptr;
    if (fakeClock) {
        // Clears the sleeps taken by Attach and the setup calls above, so pauses holds only the
        // flow's own.
        fakeClock->ClearSleeps();
    }
    // Reports logged before this point belong to the setup; the loop below counts only entries
    // from this index on.
    const auto before = sim.Log().size();
    const auto t0 = std::chrono::steady_clock::now();
    flow.run(core);
    const auto t1 = std::chrono::steady_clock::now();
    Measure m;
    m.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    if (fakeClock) {
        const auto& s = fakeClock->Sleeps();
        // The sleeps are summed as an int starting from 0 and printed in the pauses ms column.
        m.pauses = std::accumulate(s.begin(), s.end(), 0);
    }
    const auto log = sim.Log();
    for (std::size_t i = before; i < log.size(); ++i) {
        if (log[i].op == "set_feature" || log[i].op == "get_feature") {
            ++m.reports;
        }
    }
    std::filesystem::remove_all(folder);
    return m;
}

}  // namespace
}  // namespace vekora

// For each model and flow: one FakeClock run for the mandated pauses, then the chosen number of
// real-time runs, of which the fastest is reported.
int main(int argc, char** argv) {
    using namespace vekora;
    // atoi yields 0 for text that is not a number, and max lifts it to 1, so "0" or "abc" give one
    // repetition; with no argument the count is 3.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const auto home = std::filesystem::temp_directory_path() / "vekora-bench-home";
    std::filesystem::create_directories(home / "config");
    // Set before any core exists: the simulator's socket, plus config, data and runtime folders
    // under the temporary home, so the runs use that home for those XDG paths.
    setenv("VEKORA_HID_SIM", testing::SimProcess::SocketPath().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    std::filesystem::create_directories(home / "run");
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);

    const std::vector<Flow> flows = {
        {"select profile", [](AppCore& c) { c.SelectProfile(3); }},
        {"key map",
         [](AppCore& c) {
             KeyAssignment a;
             a.macro_type = 604;
             a.macro_value = 9;
             c.AssignKey(7, a);
         }},
        {"light mode", [](AppCore& c) { c.ChooseEffect(5); }},
        {"user light", [](AppCore& c) { c.SaveUserLightToSlot(1); }},
        {"game mode", [](AppCore& c) { c.SetLock(LockKind::AltTab, true); }},
        {"macros", [](AppCore& c) { c.DeleteMacro(c.Macros().back().definition.macro_id); }},
        {"reset current", [](AppCore& c) { c.ResetCurrentProfile(); }},
        {"reset all", [](AppCore& c) { c.ResetAllProfiles(); }},
        {"music frame", [](AppCore& c) { c.SendMusicFrame(); }},
    };
    std::printf("%-6s %-14s %10s %10s %8s %10s %10s  %s\n", "model", "flow", "real ms", "pauses ms",
                "reports", "overhead", "goal", "");
    for (DeviceModel model : {DeviceModel::K61, DeviceModel::K61SE, DeviceModel::K87SingleLight}) {
        for (const Flow& flow : flows) {
            // A new FakeClock for each flow, used for the single mandated run only.
            FakeClock fake;
            const Measure mandated = RunOnce(model, flow, fake, true);
            double best = 1e9;
            int reports = 0;
            for (int r = 0; r < repetitions; ++r) {
                const Measure real = RunOnce(model, flow, SystemClock::Instance(), false);
                best = std::min(best, real.ms);
                // Every real run performs the same flow, so the report count of the last run
                // stands for all of them.
                reports = real.reports;
            }
            const double overhead = best - mandated.pauses;
            // For example, 200 ms of pauses, 10 reports and a best time of 225 ms give an overhead
            // of 25 ms against a goal of 20 + 10 = 30 ms, which prints ok.
            const double goal = 0.10 * mandated.pauses + 1.0 * reports;
            std::printf("%-6d %-14s %10.1f %10d %8d %10.1f %10.1f  %s\n", ToCode(model), flow.name,
                        best, mandated.pauses, reports, overhead, goal,
                        overhead <= goal ? "ok" : "OVER");
            // Only the music frame flow gets this extra line, comparing its best real time with
            // kTickIntervalMs.
            if (std::string(flow.name) == "music frame") {
                std::printf("%-6d %-14s %10.1f ms against the %d ms tick\n", ToCode(model),
                            "  frame/tick", best, kTickIntervalMs);
            }
        }
    }
    std::filesystem::remove_all(home);
    return 0;
}
