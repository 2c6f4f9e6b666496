// The flows of the RGB keyboards (models 9 and 10) through the application core, its library
// family driver, libTarnexio.so and the simulator: after each flow the simulated keyboard holds
// what the store holds, and the library's call log shows what was called.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "FlowSimFixture.h"
#include "LibrarySimState.h"
#include "RecordingView.h"
#include "app/core/DeviceSync.h"
#include "app/core/StoredSettings.h"
#include "app/device/Clock.h"
#include "app/device/DeviceRecords.h"
#include "app/device/KeyCodes.h"
#include "app/device/ModelCatalogue.h"
#include "app/device/libcalls/LibraryUploads.h"
#include "app/device/libformats/DeviceKeyMap.h"
#include "app/device/libformats/DeviceLightBuffers.h"
#include "app/device/libformats/MacroSteps.h"
#include "app/device/library/DeviceLibraryBinding.h"
#include "app/device/manager/DeviceManager.h"
#include "app/device/sync/ManagerReportLink.h"

namespace vekora {
namespace {

using testing::JsonArray;
using testing::SimProcess;

// Registered with googletest during static initialisation; googletest takes ownership of the
// environment, and the pointer is never read again.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::SimEnvironment);

// Fills a key assignment from its parts; in this file only the 604 assignment passes value2, and
// every other call leaves it 0.
KeyAssignment Assign(int profile, int keyCode, int type, int value, int value2 = 0) {
    KeyAssignment a;
    a.profile = profile;
    a.key_code = keyCode;
    a.macro_type = type;
    a.macro_value = value;
    a.macro_value2 = value2;
    return a;
}

class RgbFlows : public ::testing::TestWithParam<int> {
protected:
    // The parameter is the model code, 9 or 10. The library log is cleared after the fixture is
    // built, so calls made while f_ sets up are not counted by any test.
    RgbFlows() : f_(DeviceModelFromCode(GetParam()), VEKORA_TARNEXIO_DIR) {
        testing::ClearTarnexioLog();
    }

    AppCore& core() { return *f_.core; }
    AppState& state_() { return f_.state(); }
    ConfigDatabase& db_() { return f_.db(); }

    DeviceModel Model() const { return DeviceModelFromCode(GetParam()); }

    // Asks the simulator to dump keyboard 0. rfind with position 0 matches only at the start, so
    // it is a prefix check for "ok {". substr(3) drops "ok " and leaves the JSON. An answer of
    // three characters or fewer gives an empty string, so later lookups fail instead of substr
    // throwing.
    std::string State() {
        const std::string answer = f_.sim.Ctl("state 0");
        EXPECT_EQ(answer.rfind("ok {", 0), 0u) << answer;
        return answer.size() > 3 ? answer.substr(3) : std::string();
    }

    // Counts exact name matches over the whole log since the last ClearTarnexioLog, so a test that
    // clears midway counts only from that point.
    int CountCalls(const std::string& fn) {
        const auto calls = testing::LoggedCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), fn));
    }

    // Builds profile's key map from its stored assignments and all stored macro definitions, using
    // the same builder as the app, and returns it as hex to compare with the dump.
    std::string ExpectedKeyMap(int profile) {
        const DeviceKeyMap map = BuildDeviceKeyMap(Model(), StoredAssignments(db_(), profile),
                                                   StoredMacroDefinitions(db_()));
        return testing::Hex(map.data(), map.size());
    }

    // The macro list as the simulator dumps it, from the stored macros.
    std::string ExpectedMacrosJson() {
        std::string j = "\"macros\": [";
        const auto macros = StoredMacros(db_());
        for (std::size_t m = 0; m < macros.size(); ++m) {
            // Puts ", [" before every macro but the first, so two macros read "[[...], [...]]".
            j += m ? ", [" : "[";
            const auto steps = PlanMacroSteps(macros[m].events);
            for (std::size_t s = 0; s < steps.size(); ++s) {
                // Maps virtual key 0x41 to 4 and any other key to 225 with mod 2. This holds only
                // for StoreMacro's macros, whose key events use just 0x41 and 0xA0.
                const int key = steps[s].virtualKey == 0x41 ? 4 : 225;
                j += (s ? ", " : "") + std::string("{\"kind\": \"") +
                     (steps[s].press ? "key_press" : "key_release") +
                     "\", \"key\": " + std::to_string(key) +
                     ", \"delay\": " + std::to_string(steps[s].delayMs) +
                     ", \"mod\": " + std::to_string(key == 225 ? 2 : 0) + "}";
            }
            j += "]";
        }
        return j + "]";
    }

    // Everything the keyboard holds equals the store: key maps of profiles 1..4 that were
    // written, the table's profile and switches, the light mode of the current profile.
    void ExpectKeyboardEqualsStore() {
        const std::string state = State();
        const auto maps = JsonArray(state, "key_maps");
        // The dump always has four key-map slots, with profile 1 at index 0. "null" marks a
        // profile not written during this test; such a slot is skipped rather than compared with
        // the store.
        ASSERT_EQ(maps.size(), 4u);
        for (int p = 1; p <= 4; ++p) {
            if (maps[p - 1] != "null") {
                EXPECT_EQ(maps[p - 1], ExpectedKeyMap(p)) << "profile " << p;
            }
        }
        EXPECT_EQ(testing::JsonField(state, "profile"), std::to_string(state_().profile));
        const GameModeSwitches s = StoredSwitches(db_(), state_().profile);
        // The game-mode object must appear verbatim, so the store's three switches must print in
        // the dump's field order and spacing.
        EXPECT_NE(state.find("\"game_mode\": {\"win\": " + std::to_string(s.windowsKey) +
                             ", \"alttab\": " + std::to_string(s.altTab) +
                             ", \"altf4\": " + std::to_string(s.altF4) + "}"),
                  std::string::npos)
            << state;
        const auto light = JsonArray(state, "light");
        // Skipped when the dump has no light array, as happens before any light mode is sent.
        if (!light.empty()) {
            EXPECT_EQ(light[0],
                      std::to_string(db_().GetConfigInt(state_().profile, kLightModeKey)));
        }
    }

    // Each call stores one more macro with the same seven events under a new id, so two calls give
    // two identical macros.
    void StoreMacro() {
        MacroDefinition d;
        d.name = L"shift-a";
        d.play_times = 2;
        d.delay_type = 1;
        const int id = db_().InsertMacro(d);
        // A failing ASSERT_GT returns only from this helper; the calling test carries on.
        ASSERT_GT(id, 0);
        // Pairs of type and value. In the expected dumps, types 2 and 3 become key_press and
        // key_release, and each type 1 value becomes the delay of the step before it, so this
        // macro has four steps.
        const std::pair<int, int> events[] = {{2, 0xA0}, {1, 30}, {2, 0x41}, {1, 50},
                                              {3, 0x41}, {1, 20}, {3, 0xA0}};
        int index = 0;
        for (const auto& [type, value] : events) {
            MacroEvent e;
            e.macro_id = id;
            e.type = type;
            e.value = value;
            // record_index numbers the events 0..6 in the order they are inserted.
            e.record_index = index++;
            db_().AddMacroEvent(e);
        }
    }

    testing::FlowSim f_;
};

// Every test runs once for model code 9 and once for 10, with the suffixes K87Rgb and K98Rgb.
INSTANTIATE_TEST_SUITE_P(Models, RgbFlows, ::testing::Values(9, 10),
                         [](const auto& info) { return info.param == 9 ? "K87Rgb" : "K98Rgb"; });

// Flow A: choosing the model of the connected keyboard writes the stored profile into its table.
TEST_P(RgbFlows, ApplyingTheModelSelectsTheStoredProfile) {
    // Stored profile 4 is written as 4 - 1 = 3. Byte 30 of the table is hex characters 60 and 61,
    // so it reads "03".
    f_.settings.values[Model()] = 4;
    EXPECT_TRUE(core().SelectModel(Model()).sent);
    EXPECT_EQ(testing::JsonField(State(), "table").substr(60, 2), "03");
    ExpectKeyboardEqualsStore();
}

TEST_P(RgbFlows, SelectingProfileFiveWritesFourIntoTableByte30) {
    // Profile 5 is written as 5 - 1 = 4 at byte 30. One GetTable and one SetTable mean one
    // read-modify-write of the table.
    core().SelectProfile(5);
    EXPECT_EQ(testing::JsonField(State(), "table").substr(60, 2), "04");
    EXPECT_EQ(CountCalls("GetTable"), 1);
    EXPECT_EQ(CountCalls("SetTable"), 1);
    ExpectKeyboardEqualsStore();
}

TEST_P(RgbFlows, AssigningAKeySendsTheProfilesKeyMap) {
    core().SelectProfile(2);
    StoreMacro();
    // The first stored definition is the one StoreMacro just added; its id becomes the value of
    // the 602 assignment.
    const int macroId = StoredMacroDefinitions(db_()).front().macro_id;
    EXPECT_TRUE(core().AssignKey(key::A, Assign(2, key::A, 604, 5, key::LeftCtrl)).done());
    EXPECT_TRUE(
        core().AssignKey(key::Application, Assign(2, key::Application, 602, macroId)).done());
    EXPECT_EQ(f_.view.messages, (std::vector<int>{505, 505}));
    // Each assignment sends the whole key map of profile 2, so there are two SetKey calls. Slot 0
    // (profile 1) stays "null" because it is never written.
    EXPECT_EQ(CountCalls("SetKey"), 2);
    const auto maps = JsonArray(State(), "key_maps");
    EXPECT_EQ(maps[1], ExpectedKeyMap(2));
    EXPECT_EQ(maps[0], "null");
    ExpectKeyboardEqualsStore();
}

TEST_P(RgbFlows, ProfileFiveRefusesKeyChangesAndSendsNoUploads) {
    core().SelectProfile(5);
    // Cleared after the profile change, so the log holds only what the refused and skipped
    // operations call.
    testing::ClearTarnexioLog();
    EXPECT_EQ(core().AssignKey(key::A, Assign(5, key::A, 607, 1)).status, OutcomeStatus::Refused);
    EXPECT_EQ(f_.view.messages, std::vector<int>{510});
    StoreMacro();
    testing::SendMacros(f_);
    const int light = db_().AddUserLight(L"one");
    testing::ShowInSlot(f_, 1, light);
    // Neither the macros nor the user light in slot 1 reach the library while profile 5 is
    // current. "macros": null shows that no macro list ever reached the keyboard.
    EXPECT_TRUE(testing::LoggedCalls().empty());
    EXPECT_NE(State().find("\"macros\": null"), std::string::npos);
}

TEST_P(RgbFlows, LightModeGameModeAndUserLight) {
    core().ChooseEffect(6);
    // Mode 6 comes first; the other nine values are the same as in the record SendLightMode(7)
    // sends in the uploads tests.
    EXPECT_EQ(JsonArray(State(), "light"),
              (std::vector<std::string>{"6", "16", "3", "1", "255", "0", "0", "127", "0", "0"}));
    core().SetLock(LockKind::AltTab, true);
    core().SetLock(LockKind::AltF4, true);
    ExpectKeyboardEqualsStore();

    const int light = db_().AddUserLight(L"warm");
    KeyColour c;
    c.profile = 1;
    c.light = light;
    c.key_code = key::Fn;
    c.key_rgb = 0x203040;
    db_().SaveKeyColours({c});
    // Slot 4 is index 3 of colour_slots. The expected map is built from the light's stored
    // colours, here the single Fn colour.
    testing::ShowInSlot(f_, 4, light);
    const DeviceColourMap map = BuildDeviceColourMap(Model(), StoredKeyColours(db_(), light));
    EXPECT_EQ(JsonArray(State(), "colour_slots")[3], testing::Hex(map.data(), map.size()));
}

TEST_P(RgbFlows, MacrosGoOutWithTheirLastEvent) {
    StoreMacro();
    StoreMacro();
    testing::SendMacros(f_);
    EXPECT_NE(State().find(ExpectedMacrosJson()), std::string::npos) << State();
    // Two macros go out in one batch: a single ClearMacro, one AddMacro per macro and a single
    // closing SetMacro.
    EXPECT_EQ(CountCalls("ClearMacro"), 1);
    EXPECT_EQ(CountCalls("AddMacro"), 2);
    EXPECT_EQ(CountCalls("SetMacro"), 1);
}

TEST_P(RgbFlows, ResettingTheCurrentProfile) {
    core().SelectProfile(3);
    core().AssignKey(5, Assign(3, 5, 607, 1));
    core().SetLock(LockKind::WindowsKey, true);
    StoreMacro();
    // Cleared so that the list below holds only the reset's calls.
    testing::ClearTarnexioLog();
    const auto start = std::chrono::steady_clock::now();
    core().ResetCurrentProfile();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(f_.view.messages.back(), 503);
    // The exact order is: table write, profile 3's key map, then the macro batch with one
    // new_key_action for each of the four steps of the single stored macro, then a second table
    // access and the light mode.
    EXPECT_EQ(
        testing::LoggedCalls(),
        (std::vector<std::string>{"GetTable", "SetTable", "SetKey", "ClearMacro", "new_key_action",
                                  "new_key_action", "new_key_action", "new_key_action", "AddMacro",
                                  "SetMacro", "GetTable", "SetTable", "SetLED"}));
    // After the reset, profile 3's stored light mode is 10, which the keyboard also shows.
    EXPECT_EQ(db_().GetConfigInt(3, kLightModeKey), 10);
    ExpectKeyboardEqualsStore();
}

TEST_P(RgbFlows, ResettingAllProfiles) {
    core().SelectProfile(2);
    core().AssignKey(6, Assign(2, 6, 607, 1));
    const auto start = std::chrono::steady_clock::now();
    core().ResetAllProfiles();
    // Resetting all four profiles takes at least 1800 ms of wall time, and the current profile
    // goes back to 1.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1800));
    EXPECT_EQ(state_().profile, 1);
    const std::string state = State();
    const DeviceKeyMap defaults = BuildDefaultDeviceKeyMap(Model());
    const std::string hex = testing::Hex(defaults.data(), defaults.size());
    EXPECT_EQ(JsonArray(state, "key_maps"), (std::vector<std::string>{hex, hex, hex, hex}));
    // A cleared colour slot is 1008 hex zeros, that is 504 zero bytes.
    for (const std::string& slot : JsonArray(state, "colour_slots")) {
        EXPECT_EQ(slot, std::string(1008, '0'));
    }
    EXPECT_EQ(JsonArray(state, "light")[0], "10");
    // No factory reset on these keyboards: profile A is selected on the keyboard as well.
    EXPECT_EQ(testing::JsonField(state, "profile"), "1");
    ExpectKeyboardEqualsStore();
}

TEST_P(RgbFlows, MusicFramesOnTheMusicPage) {
    core().SetPage(kMusicPage);
    core().SetMusicRunning(true);
    // On the music page with music running, each tick sends one frame, so two ticks give "2".
    core().Tick();
    core().Tick();
    EXPECT_EQ(testing::JsonField(State(), "music_frames"), "2");
}

// The keyboard's own profile is taken over only while the window is shown and not minimised;
// taking it over sends nothing back.
TEST_P(RgbFlows, KeyboardSideProfileChangeIsTakenWhileTheWindowIsShown) {
    // Changes the keyboard's own profile to 3 from the simulator side, without going through the
    // app.
    ASSERT_EQ(f_.sim.Ctl("keyboard-profile 0 3"), "ok");
    core().SetWindowShown(false);
    // Clearing lastSyncMs lets the next Tick poll at once instead of waiting out the 1500 ms
    // interval.
    state_().lastSyncMs.reset();
    core().Tick();
    // With the window hidden, the tick reads nothing and the app keeps profile 1.
    EXPECT_EQ(state_().profile, 1);
    EXPECT_EQ(CountCalls("GetTable"), 0);

    core().SetWindowShown(true);
    state_().lastSyncMs.reset();
    core().Tick();
    EXPECT_EQ(state_().profile, 3);
    // Taking over profile 3 stores it in this model's settings. The only logged call is the
    // GetTable that read it.
    EXPECT_EQ(f_.settings.values[Model()], 3);
    EXPECT_EQ(testing::LoggedCalls(), std::vector<std::string>{"GetTable"});
    // Within 1500 ms nothing is asked again.
    core().Tick();
    EXPECT_EQ(CountCalls("GetTable"), 1);
}

}  // namespace
}  // namespace vekora
