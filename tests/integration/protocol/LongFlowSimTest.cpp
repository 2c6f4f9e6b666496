// Long-family flows (models 7 and 8) against the simulator.
#include <gtest/gtest.h>

#include "FlowSimFixture.h"
#include "app/core/DeviceSync.h"
#include "app/core/StoredSettings.h"
#include "app/device/protocol/LongMacroArea.h"
#include "app/device/protocol/LongReports.h"
#include "app/store/ConfigKeys.h"

namespace vekora {
namespace {

using testing::Assign;
using testing::FlowSim;
using testing::HexOf;
using testing::LightSomeKeys;
using testing::SendMacros;
using testing::ShowInSlot;

// Static registration sets up the simulator environment before any test in this binary runs.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::SimEnvironment);

struct ModelCase {
    std::string name;
    DeviceModel model;
};

class LongFlowsOnSim : public ::testing::TestWithParam<ModelCase> {
protected:
    // The model under test, which decides the long-family report layout in the expected key map.
    DeviceModel Model() const { return GetParam().model; }

    // Slots 0..99 of the current profile's key map hold the defaults with the stored
    // assignments; slots 100..125 keep the keyboard's own entries; the light block carries the
    // stored light mode and game-mode switches of the current profile.
    void ExpectCurrentProfileMatchesStore(FlowSim& f) {
        // The expected key map is built exactly as the application would build it: default slots,
        // then the stored assignments and macros of the current profile. The simulator's keyMap
        // hex starts at report byte 8. Its first 800 hex characters are 400 bytes, which is 4
        // bytes for each of slots 0 to 99. Characters 800 to 807 are slot 100.
        const int p = f.state().profile;
        const std::string k = "p" + std::to_string(p) + ".";
        LongReport expected{};
        ApplyLongDefaultSlots(expected, Model());
        ApplyLongAssignments(expected, Model(), StoredAssignments(f.db(), p),
                             StoredMacroDefinitions(f.db()));
        const std::string keyMap = f.State(k + "keyMap");
        EXPECT_EQ(keyMap.substr(0, 800), HexOf(std::span(expected).subspan(8, 400)));
        EXPECT_EQ(keyMap.substr(800, 8), "0f000064");  // slot 100: the keyboard's own entry
        EXPECT_EQ(f.StateInt(k + "lightMode"), f.db().GetConfigInt(p, kLightModeKey));
        EXPECT_EQ(f.StateInt(k + "gameMode"), StoredSwitches(f.db(), p).Bits());
        EXPECT_EQ(f.StateInt("profile"), p);
    }
};

// Builds one assignment with the key code, type and the two values.
KeyAssignment Key(int code, int type, int value, int value2 = 0) {
    KeyAssignment a;
    a.key_code = code;
    a.macro_type = type;
    a.macro_value = value;
    a.macro_value2 = value2;
    return a;
}

// Flow A: choosing the model of the connected keyboard tells it the stored profile.
TEST_P(LongFlowsOnSim, ApplyingTheModelSelectsTheStoredProfile) {
    FlowSim f(Model());
    // The in-memory profile setting stores profile 3 for this model, and SelectModel must pick
    // that profile up.
    f.settings.values[Model()] = 3;
    EXPECT_TRUE(f.core->SelectModel(Model()).sent);
    // Command bytes, in order, of every long report sent by the model selection.
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x0D, 0x84}));
    EXPECT_EQ(f.state().profile, 3);
    ExpectCurrentProfileMatchesStore(f);
}

TEST_P(LongFlowsOnSim, ProfileSelectTakesTheKeyboardsLightMode) {
    FlowSim f(Model());
    f.core->SelectProfile(5);
    // Selecting a profile sends the same 0x0D, 0x84 pair as selecting the model.
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x0D, 0x84}));
    EXPECT_EQ(f.StateInt("profile"), 5);
    ExpectCurrentProfileMatchesStore(f);
}

TEST_P(LongFlowsOnSim, KeyMap) {
    FlowSim f(Model());
    f.core->SelectProfile(2);
    // Drops the profile-selection reports so that only the reports of the two assignments are
    // compared.
    f.TakeSent();
    Assign(f, Key(4, 604, 5, 224));
    Assign(f, Key(44, 601, 634));
    // Each assignment produces one 0x83 report followed by one 0x03 report.
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x83, 0x03, 0x83, 0x03}));
    ExpectCurrentProfileMatchesStore(f);
}

TEST_P(LongFlowsOnSim, LightModeKeepsTheKeyboardsOtherBytes) {
    FlowSim f(Model());
    f.core->SelectProfile(1);
    // The dump is read before the change so that bytes the application must not touch can be
    // compared afterwards.
    const std::string before = f.State("p1.lightBlock");
    f.TakeSent();
    f.core->ChooseEffect(4);
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x84, 0x04}));
    const std::string after = f.State("p1.lightBlock");
    EXPECT_EQ(after.substr(24, 4), before.substr(24, 4));  // bytes 20, 21: effect parameters
    // Hex characters 80 and 81 of the block must read 5a after effect 4 is chosen.
    EXPECT_EQ(after.substr(80, 2), "5a");
    ExpectCurrentProfileMatchesStore(f);
}

TEST_P(LongFlowsOnSim, UserLightThenABuiltInMode) {
    FlowSim f(Model());
    f.core->SelectProfile(1);
    const int light = f.db().AddUserLight(L"Light 1");
    KeyColour lit;
    lit.profile = 1;
    lit.light = light;
    lit.key_code = 4;
    lit.key_rgb = 0xFFFF00;
    // The colour is stored straight in the database for profile 1, so the application learns of it
    // only through the reload in ShowInSlot.
    f.db().SaveKeyColours({lit});
    f.TakeSent();
    ShowInSlot(f, 3, light);
    // Sending to a slot is two pairs: 0x84, 0x04 for the light block, then 0x86, 0x06 for the
    // slot's on/off map.
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x84, 0x04, 0x86, 0x06}));
    EXPECT_EQ(f.StateInt("p1.customLight"), 1);
    EXPECT_EQ(f.StateInt("p1.customSelector"), 0x22);
    EXPECT_EQ(f.State("onOff3"),
              HexOf(BuildOnOffMapFromColours(Model(), StoredKeyColours(f.db(), light))));

    f.core->ChooseEffect(2);  // a built-in mode again clears the custom flag
    EXPECT_EQ(f.StateInt("p1.customLight"), 0);
}

TEST_P(LongFlowsOnSim, GameMode) {
    FlowSim f(Model());
    f.core->SelectProfile(3);
    f.TakeSent();
    f.core->SetLock(LockKind::WindowsKey, true);
    f.core->SetLock(LockKind::AltF4, true);
    // Each lock change sends its own 0x84, 0x04 pair.
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x84, 0x04, 0x84, 0x04}));
    ExpectCurrentProfileMatchesStore(f);
}

TEST_P(LongFlowsOnSim, Macros) {
    FlowSim f(Model());
    // Three macros of 100 events each. Every third event (i % 3 == 2) is type 1 with value 25, and
    // the others alternate types 2 and 3 with value 65.
    for (int m = 0; m < 3; ++m) {
        MacroDefinition d;
        d.name = L"m";
        d.play_times = 1;
        const int id = f.db().InsertMacro(d);
        for (int i = 0; i < 100; ++i) {
            MacroEvent e;
            e.macro_id = id;
            e.record_index = i;
            e.type = i % 3 == 2 ? 1 : 2 + (i % 3);
            e.value = i % 3 == 2 ? 25 : 65;
            f.db().AddMacroEvent(e);
        }
    }
    SendMacros(f);
    const auto area = BuildLongMacroArea(StoredMacros(f.db()));
    // The area is sent in LongMacroChunkCount(area) reports, each with command 0x05, and the
    // simulator holds the area's first area.length bytes.
    EXPECT_EQ(f.TakeCommands(), std::vector<int>(LongMacroChunkCount(area), 0x05));
    EXPECT_EQ(f.State("macroArea"),
              HexOf(std::span(area.bytes).first(static_cast<std::size_t>(area.length))));
}

TEST_P(LongFlowsOnSim, ResetCurrent) {
    FlowSim f(Model());
    f.core->SelectProfile(2);
    Assign(f, Key(4, 604, 5));
    f.core->SetLock(LockKind::WindowsKey, true);
    f.TakeSent();
    f.core->ResetCurrentProfile();
    // A reset re-sends the profile (0x0D, 0x84), then one key-map pair and two light/game pairs.
    // The stored light mode of profile 2 comes back as 10.
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x0D, 0x84, 0x83, 0x03, 0x84, 0x04, 0x84, 0x04}));
    EXPECT_EQ(f.db().GetConfigInt(2, kLightModeKey), 10);
    ExpectCurrentProfileMatchesStore(f);
}

TEST_P(LongFlowsOnSim, ResetAll) {
    FlowSim f(Model());
    f.core->SelectProfile(4);
    Assign(f, Key(4, 604, 5));
    f.core->ChooseEffect(3);
    f.TakeSent();
    f.core->ResetAllProfiles();
    // Resetting every profile is a single 0x0E report, and the application falls back to profile
    // 1.
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x0E}));
    EXPECT_EQ(f.state().profile, 1);
    ExpectCurrentProfileMatchesStore(f);
}

TEST_P(LongFlowsOnSim, MusicFrame) {
    FlowSim f(Model());
    LightSomeKeys(f);
    f.core->SendMusicFrame();
    // A music frame is one 0x08 report, and the simulator keeps the on/off map built from the
    // view's colours.
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x08}));
    EXPECT_EQ(f.State("musicFrame"),
              HexOf(BuildOnOffMapFromView(Model(), f.core->Keyboard().Colours())));
}

TEST_P(LongFlowsOnSim, KeyboardSideChangeIsAdoptedOnTheInputReport) {
    FlowSim f(Model());
    f.core->SelectProfile(1);
    f.core->Tick();  // no input report: nothing but the read of the input interface
    EXPECT_EQ(f.state().profile, 1);
    ASSERT_EQ(f.sim.Ctl("keyboard-profile 0 4").rfind("ok", 0), 0u);
    ASSERT_EQ(f.sim.Ctl("keyboard-light 0 6").rfind("ok", 0), 0u);
    f.TakeSent();
    const auto start = f.manager().GetClock().Now();
    // Ticks at the tick interval until the application adopts profile 4 or 3000 clock units pass.
    // The simulator's input report carries the change.
    while (f.state().profile != 4 && f.manager().GetClock().Now() - start < 3000) {
        f.manager().GetClock().SleepFor(kTickIntervalMs);
        f.core->Tick();
    }
    EXPECT_EQ(f.state().profile, 4);
    EXPECT_EQ(f.state().lightMode, 6);
    // The keyboard's light mode is written into the store for the adopted profile.
    EXPECT_EQ(f.db().GetConfigInt(4, kLightModeKey), 6);
    EXPECT_EQ(f.TakeCommands(), (std::vector<int>{0x84}));  // nothing is sent back
    ExpectCurrentProfileMatchesStore(f);
}

// Every test runs once for each long-family model, named by its suffix.
INSTANTIATE_TEST_SUITE_P(Models, LongFlowsOnSim,
                         ::testing::Values(ModelCase{"K61SE", DeviceModel::K61SE},
                                           ModelCase{"K87SingleLight",
                                                     DeviceModel::K87SingleLight}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vekora
