// FlowSim: the application core driving one simulated keyboard through the real device manager
// (attached as vekora-ctl attaches: the scan finds the simulator's keyboard), with a fresh data
// folder, a recording view and in-memory profile settings, plus helpers to read the
// simulator's report log and state dump.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AppCoreTestApi.h"
#include "CoreFixture.h"
#include "RecordingView.h"
#include "SimEnvironment.h"
#include "SimProcess.h"
#include "app/core/AppCore.h"
#include "app/device/manager/DeviceManager.h"

namespace vekora::testing {

inline std::string HexOf(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

inline std::string ShortWireHex(std::span<const std::uint8_t> payload) {
    return "00" + HexOf(payload.first(64));
}

class FlowSim {
public:
    // `libraryFolder`: where the device library is loaded from (none by default).
    explicit FlowSim(DeviceModel model, std::filesystem::path libraryFolder = {})
        : sim({ToCode(model)}),
          binding(libraryFolder.empty() ? NoLibraryFolder() : libraryFolder,
                  SystemClock::Instance()) {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() /
                  ("vekora-flows-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder_ / "db");
        CoreOptions options;
        options.binding = &binding;
        options.settings = &settings;
        options.dataFolder = folder_;
        core = std::make_unique<AppCore>(view, options);
        core->Attach();
        EXPECT_EQ(core->State().model, model);
        EXPECT_TRUE(core->State().connected);
        TakeSent();
    }
    ~FlowSim() {
        core.reset();
        std::filesystem::remove_all(folder_);
    }

    AppState& state() { return AppCoreTestApi::State(*core); }
    ConfigDatabase& db() { return core->Database(); }
    DeviceManager& manager() { return core->Devices(); }

    // Hex of every feature report the keyboard received since the last call, in order.
    std::vector<std::string> TakeSent() {
        std::vector<std::string> out;
        const auto log = sim.Log();
        for (std::size_t i = seen_; i < log.size(); ++i) {
            if (log[i].op == "set_feature") {
                out.push_back(log[i].data);
            }
        }
        seen_ = log.size();
        return out;
    }
    // The command byte (byte 1 of a long report, payload byte 1 of a short command) of each.
    std::vector<int> TakeCommands() {
        std::vector<int> out;
        for (const auto& hex : TakeSent()) {
            out.push_back(std::stoi(hex.substr(hex.size() == 130 ? 4 : 2, 2), nullptr, 16));
        }
        return out;
    }
    // One field of the simulator's state dump.
    std::string State(const std::string& key) {
        const std::string answer = sim.Ctl("state 0");
        EXPECT_EQ(answer.rfind("ok ", 0), 0u) << answer;
        return JsonField(answer, key);
    }
    int StateInt(const std::string& key) { return std::stoi(State(key)); }

    SimProcess sim;
    DeviceLibraryBinding binding;
    RecordingView view;
    MemoryProfileSettings settings;
    std::unique_ptr<AppCore> core;

private:
    static std::filesystem::path NoLibraryFolder() {
        const auto folder = TestHome() / "no-library";
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path folder_;
    std::size_t seen_ = 0;
};

// Stores user light `lightId` into custom slot `slot` and sends it there, as the user-light
// menu does.
inline void ShowInSlot(FlowSim& f, int slot, int lightId) {
    f.core->ReloadFromStore();  // the list learns about a light the test stored itself
    f.core->SelectUserLight(f.core->UserLights().IndexOf(lightId));
    f.core->SaveUserLightToSlot(slot);
}

// Every stored macro sent, as saving one in the macro editor does.
inline void SendMacros(FlowSim& f) {
    const auto macros = f.core->Macros();
    ASSERT_FALSE(macros.empty());
    const MacroDefinition& m = macros.front().definition;
    MacroDraft draft{m.macro_id, m.name, std::to_wstring(m.play_times),
                     std::to_wstring(m.delay_time), macros.front().events};
    ASSERT_TRUE(f.core->SaveMacro(draft).done());
}

// The keyboard view shows a few lit keys (what a music frame sends).
inline void LightSomeKeys(FlowSim& f) {
    KeyboardModel& keyboard = AppCoreTestApi::Keyboard(*f.core);
    keyboard.SetColour(4, 0x0000FF);
    keyboard.SetColour(5, 0x00FF00);
}

// The assignment for its key in the current profile.
inline void Assign(FlowSim& f, const KeyAssignment& a) {
    f.core->AssignKey(a.key_code, a);
}

}  // namespace vekora::testing
