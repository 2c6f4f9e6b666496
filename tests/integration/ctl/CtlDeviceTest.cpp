// vekora-ctl with simulated keyboards: detection, the model choice between two keyboards,
// and the flows' reports reaching the keyboard.
#include <gtest/gtest.h>

#include "CtlRunner.h"
#include "SimProcess.h"

namespace vekora {
namespace {

using testing::Contains;
using testing::CtlRunner;
using testing::SimProcess;

class CtlDevices : public ::testing::Test {
protected:
    // Members are built in declaration order, so the simulator is up before the runner. The
    // runner's own startup run therefore happens without the socket variable; it only reaches the
    // runs the tests make.
    CtlDevices() : sim_({10, 1}) {
        ctl_.SetEnv("VEKORA_HID_SIM", SimProcess::SocketPath().string());
    }
    SimProcess sim_;
    CtlRunner ctl_;
};

TEST_F(CtlDevices, ListsBothKeyboardsWithTheirModels) {
    const auto r = ctl_.Run({"devices", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The first listed device has index 0 and is the K98 keyboard. The model-10 tests below read
    // its simulator state as "state 0".
    EXPECT_TRUE(Contains(r.out,
                         "\"index\": 0, \"vendor_id\": \"258a\", \"product_id\": \"010c\", "
                         "\"manufacturer\": \"Vekora\", \"product\": \"VEKORA K98-1980\""))
        << r.out;
    EXPECT_TRUE(Contains(r.out, "\"model\": 10, \"model_name\": \"K98Rgb\"")) << r.out;
    EXPECT_TRUE(Contains(r.out, "\"model\": 1, \"model_name\": \"K61\"")) << r.out;
}

TEST_F(CtlDevices, ModelChoiceBetweenConnectedKeyboardsHolds) {
    // Switching 10, then 1, then back to 10 shows the choice holds in both directions. The
    // trailing comma in the match keeps "\"model\": 1," from also matching "\"model\": 10,".
    for (const char* code : {"10", "1", "10"}) {
        ASSERT_EQ(ctl_.Run({"model", code}).status, 0);
        const auto status = ctl_.Run({"status", "--json"});
        EXPECT_TRUE(Contains(status.out, std::string("\"model\": ") + code + ",")) << status.out;
        EXPECT_TRUE(Contains(status.out, "\"connected\": true")) << status.out;
    }
}

TEST_F(CtlDevices, AModelWithoutItsKeyboardIsRefusedWhileAnotherIsConnected) {
    const auto r = ctl_.Run({"model", "7"});
    // Model 7 matches neither simulated keyboard (10 and 1), so the tool refuses it with exit
    // status 4 rather than failing for lack of a keyboard.
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(Contains(r.err, "keyboard is connected")) << r.err;
}

TEST_F(CtlDevices, KeyboardUnpluggedMeansNoKeyboard) {
    ASSERT_EQ(sim_.Ctl("unplug 1"), "ok");
    ASSERT_EQ(sim_.Ctl("unplug 0"), "ok");
    // With both simulated keyboards unplugged, status still exits normally but reports no
    // connection.
    EXPECT_TRUE(Contains(ctl_.Run({"status", "--json"}).out, "\"connected\": false"));
    // A command that must reach the keyboard exits 3 here, the same status other tests expect when
    // no keyboard is present.
    EXPECT_EQ(ctl_.Run({"reset", "current"}).status, 3);
}

// The 98-key RGB keyboard is driven through the device library; its simulator keeps what the
// library wrote.
TEST_F(CtlDevices, RgbKeyboardTakesTheFlowsThroughTheDeviceLibrary) {
    ASSERT_EQ(ctl_.Run({"model", "10"}).status, 0);
    // The state is re-read on each call, so every check sees the keyboard after the latest
    // command. The failure message fetches it again.
    const auto state = [&] { return sim_.Ctl("state 0"); };
    // All four key-map entries start empty. Only then does the next check prove that the remap
    // wrote one.
    ASSERT_TRUE(Contains(state(), "\"key_maps\": [null, null, null, null]")) << state();

    EXPECT_EQ(ctl_.Run({"key", "Caps", "key:ctrl+z"}).status, 0);
    EXPECT_FALSE(Contains(state(), "\"key_maps\": [null,")) << state();

    EXPECT_EQ(ctl_.Run({"light", "3"}).status, 0);
    // The trailing comma is only there to end the match; other light fields may follow the 3.
    EXPECT_TRUE(Contains(state(), "\"light\": [3,")) << state();

    EXPECT_EQ(ctl_.Run({"lock", "altf4", "on"}).status, 0);
    EXPECT_TRUE(Contains(state(), "\"altf4\": 1}")) << state();

    EXPECT_EQ(ctl_.Run({"profile", "3"}).status, 0);
    EXPECT_TRUE(Contains(state(), "\"profile\": 3,")) << state();

    EXPECT_EQ(ctl_.Run({"macro", "add", "M", "down:a", "up:a"}).status, 0);
    EXPECT_TRUE(Contains(state(), "\"kind\": \"key_press\"")) << state();
}

// A profile switch does not touch the locks of the RGB keyboards: the ones the previous
// profile set stay on the keyboard.
TEST_F(CtlDevices, RgbKeyboardProfileSwitchLeavesTheLocksAlone) {
    ASSERT_EQ(ctl_.Run({"model", "10"}).status, 0);
    ASSERT_EQ(ctl_.Run({"lock", "win", "on"}).status, 0);
    ASSERT_EQ(ctl_.Run({"lock", "altf4", "on"}).status, 0);
    // The whole lock object is matched, so an unset lock (alttab) must stay 0 beside the two that
    // were set.
    const std::string locks = "\"game_mode\": {\"win\": 1, \"alttab\": 0, \"altf4\": 1}";
    ASSERT_TRUE(Contains(sim_.Ctl("state 0"), locks)) << sim_.Ctl("state 0");
    EXPECT_EQ(ctl_.Run({"profile", "2"}).status, 0);
    EXPECT_TRUE(Contains(sim_.Ctl("state 0"), "\"profile\": 2,"));
    // The same exact string after the profile switch: the switch neither cleared nor changed any
    // lock.
    EXPECT_TRUE(Contains(sim_.Ctl("state 0"), locks)) << sim_.Ctl("state 0");
}

TEST_F(CtlDevices, RgbKeyboardProfileChosenOnTheKeyboardShowsInStatus) {
    ASSERT_EQ(ctl_.Run({"model", "10"}).status, 0);
    // The profile is changed on the simulated keyboard itself, without the tool. Status must read
    // it from the keyboard, not from its own stored choice.
    ASSERT_EQ(sim_.Ctl("keyboard-profile 0 4"), "ok");
    EXPECT_TRUE(Contains(ctl_.Run({"status", "--json"}).out, "\"profile\": 4,"));
}

// A 61-key RGB keyboard alone: each flow's result in the keyboard's own state.
class CtlShortKeyboard : public ::testing::Test {
protected:
    // Only one simulated keyboard (model 1), so device index 0 is it.
    CtlShortKeyboard() : sim_({1}) {
        ctl_.SetEnv("VEKORA_HID_SIM", SimProcess::SocketPath().string());
    }
    std::string State(const std::string& key, int device = 0) {
        const std::string answer = sim_.Ctl("state " + std::to_string(device));
        // rfind with position 0 is a prefix test. On failure this only records an error, and the
        // field is still taken from whatever came back.
        EXPECT_EQ(answer.rfind("ok ", 0), 0u) << answer;
        return testing::JsonField(answer, key);
    }
    // True when a byte area holds anything besides its end mark.
    static bool AreaSet(std::string hex) {
        // A trailing end mark "aa55" is dropped first. For example, "0000aa55" becomes "0000",
        // which gives false, and "01aa55" becomes "01", which gives true. An empty string has no
        // non-'0' character, so it gives false.
        if (hex.size() >= 4 && hex.substr(hex.size() - 4) == "aa55") {
            hex.resize(hex.size() - 4);
        }
        return hex.find_first_not_of('0') != std::string::npos;
    }
    // Counts the reports the simulator has logged so far. A test compares counts taken before and
    // after a run.
    size_t Reports() { return sim_.Log().size(); }

    SimProcess sim_;
    CtlRunner ctl_;
};

TEST_F(CtlShortKeyboard, KeyRemapReachesTheKeyboard) {
    ASSERT_FALSE(AreaSet(State("p1.keyMap")));
    const auto r = ctl_.Run({"key", "Esc", "media:play-pause"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Set Successful!\n");
    EXPECT_TRUE(AreaSet(State("p1.keyMap")));
    // The remap lands only in the current profile's area (p1), not in p2.
    EXPECT_FALSE(AreaSet(State("p2.keyMap")));
}

TEST_F(CtlShortKeyboard, EffectAndLockReachTheKeyboard) {
    EXPECT_EQ(ctl_.Run({"light", "5"}).status, 0);
    EXPECT_EQ(State("p1.lightMode"), "5");
    const int before = std::stoi(State("p1.gameMode"));
    EXPECT_EQ(ctl_.Run({"lock", "win", "on"}).status, 0);
    // The win lock sets bit 0 and leaves the other lock bits alone. For example, with before = 4
    // the value becomes 5, and "off" brings it back to 4.
    EXPECT_EQ(std::stoi(State("p1.gameMode")), before | 1);
    EXPECT_EQ(ctl_.Run({"lock", "win", "off"}).status, 0);
    EXPECT_EQ(std::stoi(State("p1.gameMode")), before);
}

TEST_F(CtlShortKeyboard, UserLightPaintReachesTheKeyboard) {
    // Saving light 1 into slot 1 makes slot 1 the current custom slot, so the paint shows in
    // light1.
    EXPECT_EQ(ctl_.Run({"userlight", "save-slot", "1", "1"}).status, 0);
    EXPECT_EQ(ctl_.Run({"userlight", "paint", "1", "Esc=#FF0000", "Space=#0000FF"}).status, 0);
    EXPECT_TRUE(AreaSet(State("light1")));
}

// A painted user light is shown by the keyboard: it goes into the current custom slot and the
// keyboard switches to the custom layout; the list says which slot holds it.
TEST_F(CtlShortKeyboard, APaintedUserLightIsShownInTheCurrentSlot) {
    const auto r = ctl_.Run({"userlight", "paint", "1", "Esc=red", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "\"slots\": [1], \"slot\": 1")) << r.out;
    EXPECT_TRUE(AreaSet(State("light1")));
    EXPECT_EQ(State("p1.lightMode"), "128");
    EXPECT_TRUE(Contains(ctl_.Run({"userlight", "list", "--json"}).out,
                         "{\"light_id\": 1, \"name\": \"Light 1\", \"slots\": [1]}"));
    EXPECT_TRUE(Contains(ctl_.Run({"status"}).out, "light mode: 128 (user light)"));
}

// The custom slot chosen last stays current for the next runs, as it does in the window.
TEST_F(CtlShortKeyboard, TheCurrentSlotIsKeptBetweenRuns) {
    // Slot 3 becomes current. The paint must then go to light3 and leave light1 empty.
    ASSERT_EQ(ctl_.Run({"userlight", "save-slot", "1", "3"}).status, 0);
    ASSERT_FALSE(AreaSet(State("light1")));
    const auto r = ctl_.Run({"userlight", "paint", "1", "Q=#0f0", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "\"slot\": 3")) << r.out;
    EXPECT_TRUE(AreaSet(State("light3")));
    EXPECT_FALSE(AreaSet(State("light1")));
    EXPECT_TRUE(Contains(ctl_.Run({"userlight", "list", "--json"}).out, "\"current_slot\": 3"));
}

TEST_F(CtlShortKeyboard, SelectingAUserLightShowsItInTheCurrentSlot) {
    // Stored without reaching the keyboard: the keyboard has no slot to show it in yet.
    ASSERT_EQ(sim_.Ctl("unplug 0"), "ok");
    // With no keyboard, the paint is stored but the run exits 3.
    ASSERT_EQ(ctl_.Run({"userlight", "paint", "1", "Q=#00FF00"}).status, 3);
    const std::string plugged = sim_.Ctl("plug 1");  // "ok <index>"
    ASSERT_EQ(plugged.rfind("ok ", 0), 0u) << plugged;
    // Takes the index that follows "ok " in the plug reply.
    const int device = std::stoi(plugged.substr(3));
    // The new keyboard lacks the earlier paint, so the light can only reach it through select.
    ASSERT_FALSE(AreaSet(State("light1", device)));
    const auto r = ctl_.Run({"userlight", "select", "1", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "\"slot\": 1")) << r.out;
    EXPECT_TRUE(AreaSet(State("light1", device)));
}

TEST_F(CtlShortKeyboard, MacroUploadFillsTheMacroArea) {
    ASSERT_FALSE(AreaSet(State("macroArea")));
    const auto r = ctl_.Run({"macro", "add", "M", "down:a", "delay:10", "up:a"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(AreaSet(State("macroArea")));
}

TEST_F(CtlShortKeyboard, ProfileEChangesNothingOnTheKeyboard) {
    // The profile choice itself succeeds. The key command that follows is refused with status 4
    // and must leave the profile's key map untouched.
    ASSERT_EQ(ctl_.Run({"profile", "5"}).status, 0);
    const std::string keyMap = State("p5.keyMap");
    const size_t reports = Reports();
    EXPECT_EQ(ctl_.Run({"key", "A", "fn"}).status, 4);
    EXPECT_EQ(State("p5.keyMap"), keyMap);
    // The run read the keyboard's profile (a query and its closing report) and sent no more.
    EXPECT_LE(Reports(), reports + 4);
}

// Every command starts from the keyboard's own profile, not only `status`.
TEST_F(CtlShortKeyboard, EveryCommandTakesOverAProfileChosenOnTheKeyboard) {
    ASSERT_EQ(sim_.Ctl("keyboard-profile 0 3"), "ok");
    // Profile 3 is printed with its letter name C.
    EXPECT_TRUE(Contains(ctl_.Run({"profile"}).out, "profile: 3 (Profile C)"));
    ASSERT_EQ(sim_.Ctl("keyboard-profile 0 2"), "ok");
    // No profile command was given, yet the remap lands in p2 because the keyboard is on profile
    // 2.
    EXPECT_EQ(ctl_.Run({"key", "A", "disable"}).status, 0);
    EXPECT_TRUE(AreaSet(State("p2.keyMap")));
    EXPECT_TRUE(Contains(ctl_.Run({"status", "--json"}).out, "\"profile\": 2,"));
}

TEST_F(CtlShortKeyboard, ResetCurrentProfile) {
    ASSERT_EQ(ctl_.Run({"key", "A", "disable"}).status, 0);
    const auto r = ctl_.Run({"reset", "current"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Reset Successful!\n");
    EXPECT_TRUE(Contains(ctl_.Run({"keys", "--json"}).out, "\"keys\": []"));
}

TEST_F(CtlShortKeyboard, ResetAllNeedsConfirmationThenClearsEverything) {
    ASSERT_EQ(ctl_.Run({"macro", "add", "M", "down:a", "up:a"}).status, 0);
    // Without --yes the run exits 2. The macro must then survive until the confirmed run.
    EXPECT_EQ(ctl_.Run({"reset", "all"}).status, 2);
    const auto r = ctl_.Run({"reset", "all", "--yes"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Reset Successful!\n");
    EXPECT_TRUE(Contains(ctl_.Run({"macro", "list", "--json"}).out, "\"macros\": []"));
}

TEST_F(CtlShortKeyboard, MusicSendsFramesEvery33Ms) {
    const auto r = ctl_.Run({"music", "--seconds", "1", "--fore", "2", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const int frames = std::stoi(testing::JsonField(r.out, "frames"));
    EXPECT_GE(frames, 10) << r.out;  // about 30; a lower bound only
    // The keyboard received at least one music frame.
    EXPECT_FALSE(State("musicFrame").empty());
}

TEST_F(CtlShortKeyboard, TwoProcessesAtOnceBothReachTheKeyboard) {
    // Both processes are started before either is waited for, so they run at the same time. Each
    // change must still reach the keyboard.
    const pid_t first = ctl_.Start({"key", "Q", "disable"});
    const pid_t second = ctl_.Start({"light", "7"});
    EXPECT_EQ(ctl_.Wait(first).status, 0);
    EXPECT_EQ(ctl_.Wait(second).status, 0);
    EXPECT_TRUE(AreaSet(State("p1.keyMap")));
    EXPECT_EQ(State("p1.lightMode"), "7");
}

}  // namespace
}  // namespace vekora
