/*
 * Tests drive DeviceSync through SyncFixture, which supplies a recording link, a database, a view,
 * the session state and stored settings. The FlowSequence table compares the exact link trace of
 * one operation per case, across the short family of models and the long family of models. The
 * separate fixture tests that follow check the state, stored configuration, settings and view
 * messages an operation leaves behind. AnswerReads decides what the fake keyboard returns to block
 * reads; later comments in the file treat its first argument as the profile, with profile 5 sent
 * as 0.
 */
#include "app/core/DeviceSync.h"

#include <gtest/gtest.h>

#include <functional>

#include "SyncFixture.h"
#include "app/core/StoredSettings.h"

namespace vekora {
namespace {

using testing::SyncFixture;
using Trace = std::vector<std::string>;

// Builds one fixed key assignment so that every flow sends the same data. The default code 4 is
// the key the file's own comments call A.
KeyAssignment KeyB(int code = 4) {
    KeyAssignment a;
    a.key_code = code;
    a.macro_type = 604;
    a.macro_value = 5;
    return a;
}

// One flow: model, starting profile, the operation to run against the sync object and fixture, and
// the exact trace expected.
struct FlowCase {
    std::string name;
    DeviceModel model;
    int profile;
    std::function<void(DeviceSync&, SyncFixture&)> run;
    Trace expected;
};

class FlowSequence : public SyncFixture, public ::testing::WithParamInterface<FlowCase> {};

// The keyboard answers reads with the case's own profile, written as profile % 5 so that profile 5
// becomes 0, and with light mode 3. A case whose operation must send nothing expects an empty
// trace.
TEST_P(FlowSequence, SendsExactly) {
    UseModel(GetParam().model, GetParam().profile);
    link.AnswerReads(GetParam().profile % 5, 3);
    GetParam().run(sync, *this);
    EXPECT_EQ(link.trace, GetParam().expected);
}

// Expected trace shared by two short-family cases, SelectProfile(2) from profile 1 and
// ChooseLightMode(6) on profile 2. Both record the same entries.
const Trace kShortLight2 = {"S18", "S13:02x1", "P nc", "S02", "SF0"};

// Joins traces in order, for flows that run one sub-flow after another.
Trace Concat(std::initializer_list<Trace> parts) {
    Trace out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// In both families, AssignKey on profile 5 returns false and sends nothing. The single-colour
// short model sends no music frame. The reset-all trace is the same for the long 87-key model and
// the single-colour short model.
INSTANTIATE_TEST_SUITE_P(
    Flows, FlowSequence,
    ::testing::Values(
        // ---- short family (model 1) ----
        FlowCase{"ShortApplyModelSendsLightMode",
                 DeviceModel::K61,
                 2,
                 [](DeviceSync& s, SyncFixture&) { s.ApplyModel(); },
                 {"S18", "S13:01x1", "P nc", "S02", "SF0"}},
        FlowCase{"ShortSelectProfile", DeviceModel::K61, 1,
                 [](DeviceSync& s, SyncFixture&) { s.SelectProfile(2); }, kShortLight2},
        FlowCase{"ShortKeyMap",
                 DeviceModel::K61,
                 2,
                 [](DeviceSync& s, SyncFixture&) { s.AssignKey(KeyB()); },
                 {"S18", "S11:02x9", "B9", "S02", "SF0"}},
        FlowCase{"ShortKeyOnProfile5SendsNothing",
                 DeviceModel::K61,
                 5,
                 [](DeviceSync& s, SyncFixture&) { EXPECT_FALSE(s.AssignKey(KeyB())); },
                 {}},
        FlowCase{"ShortLightMode", DeviceModel::K61, 2,
                 [](DeviceSync& s, SyncFixture&) { s.ChooseLightMode(6); }, kShortLight2},
        FlowCase{
            "ShortUserLight",
            DeviceModel::K61,
            2,
            [](DeviceSync& s, SyncFixture& f) { s.ApplyUserLight(3, f.db.AddUserLight(L"x")); },
            {"S18", "S23:83x9", "B9", "S02", "SF0"}},
        FlowCase{"ShortGameMode",
                 DeviceModel::K61,
                 2,
                 [](DeviceSync& s, SyncFixture&) { s.SetGameModeSwitch(kDisableWinKey, true); },
                 {"S18", "S17:02x1", "P", "S02"}},
        FlowCase{"ShortMacros",
                 DeviceModel::K61,
                 2,
                 [](DeviceSync& s, SyncFixture& f) {
                     // AddMacro(2) stores a macro before the upload so that the upload has
                     // something to send; with 700, a later test shows the size rule stopping it.
                     f.AddMacro(2);
                     s.UploadMacros();
                 },
                 {"S19", "S15x8", "p30", "B8", "S02"}},
        FlowCase{"ShortResetCurrentSendsLightAndEmptyKeyMap", DeviceModel::K61, 2,
                 [](DeviceSync& s, SyncFixture&) { s.ResetCurrentProfile(); },
                 Concat({kShortLight2, {"S18", "S11:02x9", "B9", "S02", "SF0"}})},
        FlowCase{"ShortMusicFrame",
                 DeviceModel::K68,
                 2,
                 [](DeviceSync& s, SyncFixture&) { s.SendMusicFrame(); },
                 {"S20x8", "F", "S02"}},
        FlowCase{"SingleColourShortHasNoMusicFrame",
                 DeviceModel::K61SingleLight,
                 2,
                 [](DeviceSync& s, SyncFixture&) { s.SendMusicFrame(); },
                 {}},
        // ---- long family (models 7, 8) ----
        FlowCase{"LongSelectProfile5",
                 DeviceModel::K61SE,
                 1,
                 [](DeviceSync& s, SyncFixture&) { s.SelectProfile(5); },
                 {"W0D", "R84:01"}},
        FlowCase{"LongKeyMap",
                 DeviceModel::K87SingleLight,
                 1,
                 [](DeviceSync& s, SyncFixture&) { s.AssignKey(KeyB()); },
                 {"R83", "p80", "W03"}},
        FlowCase{"LongKeyOnProfile5SendsNothing",
                 DeviceModel::K87SingleLight,
                 5,
                 [](DeviceSync& s, SyncFixture& f) {
                     // On profile 5 the long family refuses the key change with view message 510
                     // and no link traffic. The short-family case above checks only the return
                     // value.
                     EXPECT_FALSE(s.AssignKey(KeyB()));
                     EXPECT_EQ(f.view.messages, (std::vector<int>{510}));
                 },
                 {}},
        FlowCase{"LongLightMode",
                 DeviceModel::K61SE,
                 1,
                 [](DeviceSync& s, SyncFixture&) { s.ChooseLightMode(6); },
                 {"R84:01", "W04:01"}},
        FlowCase{
            "LongUserLight",
            DeviceModel::K61SE,
            1,
            [](DeviceSync& s, SyncFixture& f) { s.ApplyUserLight(1, f.db.AddUserLight(L"x")); },
            {"R84:01", "W04:01", "p80", "R86:01", "p80", "W06"}},
        FlowCase{"LongGameMode",
                 DeviceModel::K61SE,
                 1,
                 [](DeviceSync& s, SyncFixture&) { s.SetGameModeSwitch(kDisableAltF4Key, true); },
                 {"R84:01", "W04:01"}},
        FlowCase{"LongMacros",
                 DeviceModel::K87SingleLight,
                 1,
                 [](DeviceSync& s, SyncFixture& f) {
                     f.AddMacro(2);
                     s.UploadMacros();
                 },
                 {"W05", "p10"}},
        FlowCase{"LongResetCurrent",
                 DeviceModel::K61SE,
                 2,
                 [](DeviceSync& s, SyncFixture&) { s.ResetCurrentProfile(); },
                 {"p100", "W0D", "R84:01", "p100", "p100", "R83", "p80", "W03", "p100", "R84:01",
                  "W04:01", "p100", "R84:01", "W04:01"}},
        FlowCase{"LongResetAll",
                 DeviceModel::K87SingleLight,
                 3,
                 [](DeviceSync& s, SyncFixture&) { s.ResetAllProfiles(); },
                 {"W0E", "p500", "p100", "p100", "p100", "p100", "p100"}},
        FlowCase{"SingleColourShortResetAllSendsOnlyTheFactoryReset",
                 DeviceModel::K61SingleLight,
                 3,
                 [](DeviceSync& s, SyncFixture&) { s.ResetAllProfiles(); },
                 {"W0E", "p500", "p100", "p100", "p100", "p100", "p100"}},
        FlowCase{"LongMusicFrame",
                 DeviceModel::K61SE,
                 1,
                 [](DeviceSync& s, SyncFixture&) { s.SendMusicFrame(); },
                 {"W08"}},
        // ---- device library without a binding, and no model ----
        FlowCase{"LibraryWithoutBindingSendsNoReports",
                 DeviceModel::K87Rgb,
                 1,
                 [](DeviceSync& s, SyncFixture&) {
                     // The case name says this model's library has no binding. All three
                     // operations must leave the trace empty.
                     s.SelectProfile(2);
                     s.AssignKey(KeyB());
                     s.ChooseLightMode(3);
                 },
                 {}},
        FlowCase{"NotConnectedResetSendsNothing",
                 DeviceModel::K61SE,
                 1,
                 [](DeviceSync& s, SyncFixture& f) {
                     // With the session marked disconnected, each reset posts message 502 and
                     // sends nothing, hence two entries and an empty trace.
                     f.state.connected = false;
                     s.ResetCurrentProfile();
                     s.ResetAllProfiles();
                     EXPECT_EQ(f.view.messages, (std::vector<int>{502, 502}));
                 },
                 {}}),
    [](const auto& info) { return info.param.name; });

// Clearing longBlocks leaves the key-map read unanswered. The assignment is still stored for
// profile 2, AssignKey still returns true and message 505 is shown.
TEST_F(SyncFixture, KeyChangeStoresAndReportsSuccessEvenWithoutAKeyboard) {
    UseModel(DeviceModel::K61SE, 2);
    link.longBlocks.clear();  // nothing answers
    EXPECT_TRUE(sync.AssignKey(KeyB()));
    EXPECT_EQ(view.messages, (std::vector<int>{505}));
    EXPECT_EQ(StoredAssignments(db, 2).size(), 1u);
    EXPECT_EQ(link.trace, (Trace{"R83"}));  // no write over the keyboard's map
}

// AnswerReads(0, 12) makes the keyboard report profile 5 (index 0) with light mode 12. Selecting
// profile 5 then puts mode 12 in the database, in the session state and in the model's stored
// profile setting.
TEST_F(SyncFixture, LongSelectProfileStoresTheKeyboardsLightMode) {
    UseModel(DeviceModel::K61SE, 1);
    link.AnswerReads(0, 12);
    sync.SelectProfile(5);
    EXPECT_EQ(db.GetConfigInt(5, kLightModeKey), 12);
    EXPECT_EQ(state.lightMode, 12);
    EXPECT_EQ(settings.values[DeviceModel::K61SE], 5);
    EXPECT_EQ(link.longWrites[0][8], 0);  // profile 5 is sent as 0
}

// Resetting profile 2 on the music page leaves light mode 10. The last long write carries 10 in
// byte 18, the byte the long-transaction test also reads as the mode. The database records 10,
// music keeps running and message 503 is shown.
TEST_F(SyncFixture, LongResetCurrentLeavesLightMode10) {
    UseModel(DeviceModel::K61SE, 2);
    state.page = kMusicPage;
    link.AnswerReads(2, 3);
    sync.ResetCurrentProfile();
    EXPECT_EQ(db.GetConfigInt(2, kLightModeKey), 10);
    EXPECT_EQ(link.longWrites.back()[18], 10);
    EXPECT_TRUE(state.musicRunning);
    EXPECT_EQ(view.messages, (std::vector<int>{503}));
}

// Resetting every short-family profile leaves profile 1 current and light mode 1 stored for all
// five profiles. The trace begins with the clear of the first user light and has exactly one
// key-map packet each for profiles 1 and 5, the two the test checks. It ends with SF0.
TEST_F(SyncFixture, ShortResetAllClearsEveryProfileAndUserLight) {
    UseModel(DeviceModel::K61, 3);
    sync.ResetAllProfiles();
    EXPECT_EQ(state.profile, 1);
    EXPECT_EQ(settings.values[DeviceModel::K61], 1);
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(db.GetConfigInt(p, kLightModeKey), 1) << p;
    }
    const Trace clearLights = {"S18", "S23:81x9", "B9", "S02", "SF0"};
    EXPECT_EQ(Trace(link.trace.begin(), link.trace.begin() + 5), clearLights);
    EXPECT_EQ(std::count(link.trace.begin(), link.trace.end(), "S11:01x9"), 1);
    EXPECT_EQ(std::count(link.trace.begin(), link.trace.end(), "S11:05x9"), 1);
    EXPECT_EQ(link.trace.back(), "SF0");
    EXPECT_EQ(view.messages, (std::vector<int>{503}));
}

// A macro built with 700 is over the size rule, so UploadMacros returns SizeRuleExceeded before
// any entry is traced.
TEST_F(SyncFixture, ShortMacrosOverTheSizeRuleAreNotSent) {
    UseModel(DeviceModel::K61, 1);
    AddMacro(700);
    EXPECT_EQ(sync.UploadMacros(), ShortMacroFit::SizeRuleExceeded);
    EXPECT_TRUE(link.trace.empty());
}

// queryAnswer bytes 8 and 9 mark the answer valid and report profile 1, the current one, so a
// synchronisation only queries and commits. A Tick 1499 ms later does nothing, and one at exactly
// 1500 ms runs again.
TEST_F(SyncFixture, TickSynchronisesAtMostEvery1500ms) {
    UseModel(DeviceModel::K61, 1);
    link.queryAnswer[8] = 1;
    link.queryAnswer[9] = 1;  // the keyboard agrees
    sync.Tick();
    EXPECT_EQ(link.trace, (Trace{"Q30", "S02"}));
    link.trace.clear();
    link.now += 1499;
    sync.Tick();
    EXPECT_TRUE(link.trace.empty());
    link.now += 1;
    sync.Tick();
    EXPECT_EQ(link.trace, (Trace{"Q30", "S02"}));
}

// The keyboard reports profile 4 while profile 1 is current. Tick adopts profile 4, stores it for
// the model, and sends profile 4's light-mode packet carrying its stored mode 9 before the
// commits.
TEST_F(SyncFixture, ShortKeyboardSideProfileChangeIsAdoptedThenCommitted) {
    UseModel(DeviceModel::K61, 1);
    db.SetConfigInt(4, kLightModeKey, 9);
    link.queryAnswer[8] = 1;
    link.queryAnswer[9] = 4;
    sync.Tick();
    EXPECT_EQ(state.profile, 4);
    EXPECT_EQ(settings.values[DeviceModel::K61], 4);
    EXPECT_EQ(link.trace, (Trace{"Q30", "S18", "S13:04x1", "P nc", "S02", "SF0", "S02"}));
    EXPECT_EQ(link.shortData[2][0], 9);  // the profile's stored light mode
}

// Long models learn of a keyboard-side change only through an input report. The first Tick polls
// and finds nothing. After the 0x03, 0x08 report and 1500 ms, the next Tick polls, reads the light
// block and adopts profile 5 with mode 7.
TEST_F(SyncFixture, LongKeyboardSideChangeIsAdoptedFromTheInputReport) {
    UseModel(DeviceModel::K87SingleLight, 1);
    link.AnswerReads(0, 7);  // the keyboard now shows profile 5, light mode 7
    sync.Tick();
    EXPECT_EQ(link.trace, (Trace{"I"}));  // no input report: nothing read
    link.inputs.push_back(InputReport{0x03, 0x08});
    link.now += 1500;
    sync.Tick();
    EXPECT_EQ(state.profile, 5);
    EXPECT_EQ(state.lightMode, 7);
    EXPECT_EQ(db.GetConfigInt(5, kLightModeKey), 7);
    EXPECT_EQ(link.trace, (Trace{"I", "I", "R84:01"}));
}

// Setting lastSyncMs to now holds off the 1500 ms synchronisation, so the trace shows only page
// work. On the lighting page with preview on, one series read and commit happen, and key 4's
// colour 0xFF reaches the view. On the music page with music running, one music frame is sent.
TEST_F(SyncFixture, TickRunsPreviewAndMusicOnTheirPages) {
    UseModel(DeviceModel::K61, 1);
    state.lastSyncMs = link.now;  // keep the synchronisation out of this test
    state.page = kLightingPage;
    state.colourPreview = true;
    link.seriesAnswer[224] = 56;  // A
    link.seriesAnswer[225] = 0xFF;
    sync.Tick();
    EXPECT_EQ(link.trace, (Trace{"QS", "S02"}));
    ASSERT_FALSE(view.previewed.empty());
    EXPECT_EQ(view.previewed[0].keyCode, 4);
    EXPECT_EQ(view.previewed[0].colour, 0xFFu);
    link.trace.clear();
    state.page = kMusicPage;
    state.musicRunning = true;
    sync.Tick();
    EXPECT_EQ(link.trace, (Trace{"S20x8", "F", "S02"}));
}

// The model comes from the taken session and the profile from stored settings. Profile 3 is
// selected by a W0D write whose byte 8 is 3, and the keyboard's light mode 8 is stored for profile
// 3.
TEST_F(SyncFixture, ApplyingARecognisedModelSelectsItsStoredProfile) {
    DeviceSession session;
    session.currentModel = DeviceModel::K61SE;
    session.connected = true;
    session.revisionFlag = true;
    settings.values[DeviceModel::K61SE] = 3;
    link.AnswerReads(3, 8);
    TakeDeviceSession(state, session);
    sync.ApplyModel();
    EXPECT_EQ(state.model, DeviceModel::K61SE);
    EXPECT_TRUE(state.connected);
    EXPECT_EQ(state.profile, 3);
    EXPECT_EQ(link.trace, (Trace{"W0D", "R84:01"}));
    EXPECT_EQ(link.longWrites[0][8], 3);
    EXPECT_EQ(db.GetConfigInt(3, kLightModeKey), 8);
}

// With no model, the stored value -3 is not used. Profile 1 is set and shown, and nothing is sent.
TEST_F(SyncFixture, ApplyingNoModelSendsNothing) {
    settings.values[DeviceModel::None] = -3;
    sync.ApplyModel();
    EXPECT_EQ(state.profile, 1);
    EXPECT_EQ(view.profilesShown, (std::vector<int>{1}));
    EXPECT_TRUE(link.trace.empty());
}

}  // namespace
}  // namespace vekora
