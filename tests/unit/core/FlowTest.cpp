// The exact report sequences of the application core's operations, per keyboard family, over
// a RecordingLink (tokens: see RecordingLink.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CoreFixture.h"
#include "app/core/StoredSettings.h"
#include "app/features/keys/KeyAssignments.h"
#include "app/store/ConfigKeys.h"

namespace vekora {
namespace {

using testing::CoreFixture;
using Trace = std::vector<std::string>;

// A fixed key assignment shared by every AssignKey case; the flows only need a valid assignment to
// send.
KeyAssignment KeyB() {
    KeyAssignment a;
    a.macro_type = 604;
    a.macro_value = 5;
    a.macro_desc = L"B";
    return a;
}

// Joins the traces in the given order, for example {a, b} and {c} give {a, b, c}.
Trace Concat(std::initializer_list<Trace> parts) {
    Trace out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// The short family's transactions of profile p.
Trace ShortKeyMap(int p) {
    // The profile number is put after a literal "0", so it is meant to be one digit; p = 2 gives
    // "S11:02x9".
    return {"S18", "S11:0" + std::to_string(p) + "x9", "B9", "S02", "SF0"};
}
// p = 3 gives "S13:03x1". Like the key map, this transaction ends with "SF0".
Trace ShortLight(int p) {
    return {"S18", "S13:0" + std::to_string(p) + "x1", "P nc", "S02", "SF0"};
}
// This transaction has four tokens and, unlike the others, no closing "SF0".
Trace ShortLocks(int p) {
    return {"S18", "S17:0" + std::to_string(p) + "x1", "P", "S02"};
}
// The slot follows a literal "8", so slot 4 gives "S23:84x9".
Trace ShortUserLight(int slot) {
    return {"S18", "S23:8" + std::to_string(slot) + "x9", "B9", "S02", "SF0"};
}

// PrintTo makes gtest print the case by its name instead of dumping its bytes.
struct FlowCase {
    std::string name;
    DeviceModel model;
    int profile;
    std::function<void(AppCore&, CoreFixture&)> run;
    Trace expected;
    friend void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }
};

class FlowSequence : public CoreFixture, public ::testing::WithParamInterface<FlowCase> {};

// profile % 5 turns profile 5 into 0, the form in which the keyboard reports it (see the
// AnswerReads(0, 7) case below), and each read answers light mode 3. The whole trace is compared,
// so any extra, missing or reordered token fails.
TEST_P(FlowSequence, SendsExactly) {
    UseModel(GetParam().model, GetParam().profile);
    link.AnswerReads(GetParam().profile % 5, 3);
    GetParam().run(*core, *this);
    EXPECT_EQ(link.trace, GetParam().expected);
}

// A user light, selected in the list.
void SelectNewUserLight(AppCore& core) {
    core.AddUserLight(L"x");
}

INSTANTIATE_TEST_SUITE_P(
    Flows, FlowSequence,
    ::
        testing::
            Values(
                // ---- short family: a profile load sends key map, light mode and locks, in the
                // order of the window's profile switch, on every model of the family ----
                FlowCase{"ShortSelectProfile", DeviceModel::K61, 1,
                         [](AppCore& c, CoreFixture&) { c.SelectProfile(2); },
                         Concat({ShortKeyMap(2), ShortLight(2), ShortLocks(2)})},
                FlowCase{"K68SelectProfile", DeviceModel::K68, 1,
                         [](AppCore& c, CoreFixture&) { c.SelectProfile(3); },
                         Concat({ShortKeyMap(3), ShortLight(3), ShortLocks(3)})},
                FlowCase{"SingleColourShortSelectProfile", DeviceModel::K61SingleLight, 1,
                         [](AppCore& c, CoreFixture&) { c.SelectProfile(4); },
                         Concat({ShortKeyMap(4), ShortLight(4), ShortLocks(4)})},
                FlowCase{"ShortKeyMap", DeviceModel::K61, 2,
                         [](AppCore& c, CoreFixture&) { c.AssignKey(4, KeyB()); }, ShortKeyMap(2)},
                FlowCase{"ShortKeyOnProfile5SendsNothing",
                         DeviceModel::K61,
                         5,
                         [](AppCore& c, CoreFixture&) {
                             // Profile 5 refuses key changes on the short family, and the empty
                             // expected trace shows nothing is sent.
                             EXPECT_EQ(c.AssignKey(4, KeyB()).status, OutcomeStatus::Refused);
                         },
                         {}},
                FlowCase{"ShortLightMode", DeviceModel::K61, 2,
                         [](AppCore& c, CoreFixture&) { c.ChooseEffect(6); }, ShortLight(2)},
                FlowCase{"ShortUserLightShownInTheCurrentSlot", DeviceModel::K61, 2,
                         [](AppCore& c, CoreFixture& f) {
                             // Both the stored slot setting and the state's slot are set to 3, so
                             // the upload goes to slot 3 and is followed by profile 2's light
                             // mode.
                             f.settings.slots[DeviceModel::K61] = 3;
                             AppCoreTestApi::State(c).customSlot = 3;
                             SelectNewUserLight(c);
                             c.ShowUserLightOnKeyboard();
                         },
                         Concat({ShortUserLight(3), ShortLight(2)})},
                FlowCase{"ShortSaveToSlot", DeviceModel::K61, 2,
                         [](AppCore& c, CoreFixture&) {
                             // Saving to a slot uploads only that slot's user light, with no
                             // light-mode transaction after it.
                             SelectNewUserLight(c);
                             c.SaveUserLightToSlot(4);
                         },
                         ShortUserLight(4)},
                FlowCase{"ShortGameMode", DeviceModel::K61, 2,
                         [](AppCore& c, CoreFixture&) { c.SetLock(LockKind::WindowsKey, true); },
                         ShortLocks(2)},
                FlowCase{
                    "ShortMacros",
                    DeviceModel::K61,
                    2,
                    [](AppCore& c, CoreFixture&) {
                        // A key-down and a key-up of the same key make the smallest complete
                        // macro; the whole macro area is sent as one transaction.
                        MacroDraft draft{0, L"m", L"1", L"0", {}};
                        draft.events.push_back(MacroEvent{0, 0, kMacroEventKeyDown, 0, 65, L"A"});
                        draft.events.push_back(MacroEvent{0, 0, kMacroEventKeyUp, 0, 65, L"A"});
                        c.SaveMacro(draft);
                    },
                    {"S19", "S15x8", "p30", "B8", "S02"}},
                // Resetting the current profile ends with its profile load: the emptied key map,
                // the light mode 1 and the locks, in the profile switch's order.
                FlowCase{"ShortResetCurrent", DeviceModel::K61, 2,
                         [](AppCore& c, CoreFixture&) { c.ResetCurrentProfile(); },
                         Concat({ShortKeyMap(2), ShortLight(2), ShortLocks(2)})},
                FlowCase{"K68ResetCurrent", DeviceModel::K68, 3,
                         [](AppCore& c, CoreFixture&) { c.ResetCurrentProfile(); },
                         Concat({ShortKeyMap(3), ShortLight(3), ShortLocks(3)})},
                // Resetting all: the five user lights cleared, the empty macro area and the other
                // profiles' emptied key maps, then profile 1's load.
                FlowCase{"ShortResetAll", DeviceModel::K68, 3,
                         [](AppCore& c, CoreFixture&) { c.ResetAllProfiles(); },
                         Concat({ShortUserLight(1),
                                 ShortUserLight(2),
                                 ShortUserLight(3),
                                 ShortUserLight(4),
                                 ShortUserLight(5),
                                 {"S19", "S15x8", "p30", "B8", "S02"},
                                 ShortKeyMap(2),
                                 ShortKeyMap(3),
                                 ShortKeyMap(4),
                                 ShortKeyMap(5),
                                 ShortKeyMap(1),
                                 ShortLight(1),
                                 ShortLocks(1)})},
                FlowCase{"ShortMusicFrame",
                         DeviceModel::K68,
                         2,
                         [](AppCore& c, CoreFixture&) { c.SendMusicFrame(); },
                         {"S20x8", "F", "S02"}},
                FlowCase{"SingleColourShortHasNoMusicFrame",
                         DeviceModel::K61SingleLight,
                         2,
                         [](AppCore& c, CoreFixture&) { c.SendMusicFrame(); },
                         {}},
                // ---- long family (models 7, 8): a profile switch tells the keyboard and reads
                // back its light mode; the locks are not sent ----
                FlowCase{"LongSelectProfile5",
                         DeviceModel::K61SE,
                         1,
                         [](AppCore& c, CoreFixture&) { c.SelectProfile(5); },
                         {"W0D", "R84:01"}},
                FlowCase{"K87SingleLightSelectProfile",
                         DeviceModel::K87SingleLight,
                         1,
                         [](AppCore& c, CoreFixture& f) {
                             // Turning on the Windows-key lock for profile 3 still adds nothing to
                             // the trace, because the long family does not send locks on a profile
                             // switch.
                             f.Db().SetConfigInt(3, kDisableWinKey, 1);
                             c.SelectProfile(3);
                         },
                         {"W0D", "R84:01"}},
                FlowCase{"LongKeyMap",
                         DeviceModel::K87SingleLight,
                         1,
                         [](AppCore& c, CoreFixture&) { c.AssignKey(4, KeyB()); },
                         {"R83", "p80", "W03"}},
                FlowCase{"LongKeyOnProfile5SendsNothing",
                         DeviceModel::K87SingleLight,
                         5,
                         [](AppCore& c, CoreFixture& f) {
                             // Unlike the short family, the long family's refusal also posts
                             // message 510 to the view.
                             EXPECT_EQ(c.AssignKey(4, KeyB()).status, OutcomeStatus::Refused);
                             EXPECT_EQ(f.view.messages, (std::vector<int>{510}));
                         },
                         {}},
                FlowCase{"LongLightMode",
                         DeviceModel::K61SE,
                         1,
                         [](AppCore& c, CoreFixture&) { c.ChooseEffect(6); },
                         {"R84:01", "W04:01"}},
                FlowCase{"LongUserLight",
                         DeviceModel::K61SE,
                         1,
                         [](AppCore& c, CoreFixture&) {
                             // With the answered light mode, the user light first puts the
                             // keyboard in light mode 1, then reads and writes the user-light
                             // block, with 80 ms pauses in between.
                             SelectNewUserLight(c);
                             c.ShowUserLightOnKeyboard();
                         },
                         {"R84:01", "W04:01", "p80", "R86:01", "p80", "W06"}},
                FlowCase{"LongGameMode",
                         DeviceModel::K61SE,
                         1,
                         [](AppCore& c, CoreFixture&) { c.SetLock(LockKind::AltF4, true); },
                         {"R84:01", "W04:01"}},
                FlowCase{"LongMacros",
                         DeviceModel::K87SingleLight,
                         1,
                         [](AppCore& c, CoreFixture& f) {
                             // Two macros are added and the second one deleted, and only the macro
                             // write that follows shows in the trace.
                             f.AddMacro(2);
                             c.DeleteMacro(f.AddMacro(4));
                         },
                         {"W05", "p10"}},
                FlowCase{"LongResetCurrent",
                         DeviceModel::K61SE,
                         2,
                         [](AppCore& c, CoreFixture&) { c.ResetCurrentProfile(); },
                         {"p100", "W0D", "R84:01", "p100", "p100", "R83", "p80", "W03", "p100",
                          "R84:01", "W04:01", "p100", "R84:01", "W04:01"}},
                FlowCase{"LongResetAll",
                         DeviceModel::K87SingleLight,
                         3,
                         [](AppCore& c, CoreFixture&) { c.ResetAllProfiles(); },
                         {"W0E", "p500", "p100", "p100", "p100", "p100", "p100"}},
                // Model 6 is reset with the long family's sequences; its own profile load is the
                // short one.
                FlowCase{"SingleColourShortResetCurrent", DeviceModel::K61SingleLight, 2,
                         [](AppCore& c, CoreFixture&) { c.ResetCurrentProfile(); },
                         Concat({{"p100"},
                                 ShortKeyMap(2),
                                 ShortLight(2),
                                 ShortLocks(2),
                                 {"p100", "p100", "R83", "p80", "W03", "p100", "R84:01", "W04:01",
                                  "p100", "R84:01", "W04:01"}})},
                FlowCase{"SingleColourShortResetAllSendsOnlyTheFactoryReset",
                         DeviceModel::K61SingleLight,
                         3,
                         [](AppCore& c, CoreFixture&) { c.ResetAllProfiles(); },
                         {"W0E", "p500", "p100", "p100", "p100", "p100", "p100"}},
                FlowCase{"LongMusicFrame",
                         DeviceModel::K61SE,
                         1,
                         [](AppCore& c, CoreFixture&) { c.SendMusicFrame(); },
                         {"W08"}},
                // ---- device library (its calls are not reports), models without a keyboard, and
                // no keyboard at all ----
                FlowCase{"LibrarySendsNoReports",
                         DeviceModel::K87Rgb,
                         1,
                         [](AppCore& c, CoreFixture&) {
                             // All three operations go through the device library for this model,
                             // so the recording link sees no reports.
                             c.SelectProfile(2);
                             c.AssignKey(4, KeyB());
                             c.ChooseEffect(3);
                         },
                         {}},
                FlowCase{"PlaceholderModelSendsNothing",
                         DeviceModel::K61Cnc,
                         1,
                         [](AppCore& c, CoreFixture&) {
                             // This model has no keyboard flows at all, so none of the four
                             // operations reaches the link.
                             c.SelectProfile(2);
                             c.AssignKey(4, KeyB());
                             c.ChooseEffect(3);
                             c.SetLock(LockKind::AltTab, true);
                         },
                         {}},
                FlowCase{"NotConnectedSendsNothingAndTheResetsRefuse",
                         DeviceModel::K61SE,
                         1,
                         [](AppCore& c, CoreFixture& f) {
                             // With connected cleared, the select sends nothing, the key change
                             // posts kSavedNotSentTextId, and each reset returns NoKeyboard and
                             // posts 502.
                             AppCoreTestApi::State(c).connected = false;
                             c.SelectProfile(2);
                             c.AssignKey(4, KeyB());
                             EXPECT_EQ(c.ResetCurrentProfile().status, OutcomeStatus::NoKeyboard);
                             EXPECT_EQ(c.ResetAllProfiles().status, OutcomeStatus::NoKeyboard);
                             EXPECT_EQ(f.view.messages,
                                       (std::vector<int>{kSavedNotSentTextId, 502, 502}));
                         },
                         {}}),
    [](const auto& info) { return info.param.name; });

// Every light upload of the short family, whatever flow sends it, carries the light mode and
// its parameters, the end mark at 14..15 and nothing after it.
class ShortLightPacket : public CoreFixture, public ::testing::WithParamInterface<DeviceModel> {};

// Five calls that each send a light upload; link.unconfirmed collects every upload's bytes.
TEST_P(ShortLightPacket, EndsAtByte15InEveryLightUpload) {
    UseModel(GetParam(), 1);
    core->ChooseEffect(7);
    core->SelectProfile(2);
    core->ShowEffectTab();
    core->ResetCurrentProfile();
    // As in the tick tests, index 9 makes the keyboard report profile 3, so the sync adopts it and
    // uploads that profile's light.
    link.queryAnswer[8] = 1;
    link.queryAnswer[9] = 3;
    core->SyncFromKeyboard();
    int packets = 0;
    for (const auto& data : link.unconfirmed) {
        ++packets;
        ASSERT_EQ(data.size(), 64u);
        EXPECT_EQ(data[14], 0xAA);
        EXPECT_EQ(data[15], 0x55);
        for (std::size_t b = 16; b < 64; ++b) {
            EXPECT_EQ(data[b], 0) << "byte " << b << " of light upload " << packets;
        }
    }
    // The count also keeps the loop from passing with no uploads checked at all.
    EXPECT_EQ(packets, 5);
}

// Each instantiation is named by DeviceModelName, so a failure names the model.
INSTANTIATE_TEST_SUITE_P(Models, ShortLightPacket,
                         ::testing::Values(DeviceModel::K61, DeviceModel::K68,
                                           DeviceModel::K61SingleLight),
                         [](const auto& info) { return std::string(DeviceModelName(info.param)); });

TEST_F(CoreFixture, KeyChangeWithoutAnAnswerStoresAndWritesNothingOverTheKeyboardsMap) {
    UseModel(DeviceModel::K61SE, 2);
    // With no long blocks, the read of the keyboard's key map gets no answer.
    link.longBlocks.clear();  // nothing answers
    // The change still counts as done. It is stored for profile 2 and reported with message 505,
    // and only the read appears on the link.
    EXPECT_TRUE(core->AssignKey(4, KeyB()).done());
    EXPECT_EQ(view.messages, (std::vector<int>{505}));
    EXPECT_EQ(StoredAssignments(Db(), 2).size(), 1u);
    EXPECT_EQ(link.trace, (Trace{"R83"}));  // no write over the keyboard's map
}

TEST_F(CoreFixture, LongSelectProfileStoresTheKeyboardsLightMode) {
    UseModel(DeviceModel::K61SE, 1);
    // The keyboard answers profile 0, which is profile 5, and light mode 12. After the switch, 12
    // is in the database, the state and the view, and profile 5 is saved as the model's setting.
    link.AnswerReads(0, 12);
    core->SelectProfile(5);
    EXPECT_EQ(Db().GetConfigInt(5, kLightModeKey), 12);
    EXPECT_EQ(State().lightMode, 12);
    EXPECT_EQ(view.selectedEffect, 12);
    EXPECT_EQ(settings.values[DeviceModel::K61SE], 5);
    EXPECT_EQ(link.longWrites[0][8], 0);  // profile 5 is sent as 0
}

TEST_F(CoreFixture, LongResetCurrentLeavesLightMode10AndResumesTheMusic) {
    UseModel(DeviceModel::K61SE, 2);
    // The music page must be showing for the reset to resume the music afterwards.
    core->SetPage(kMusicPage);
    link.AnswerReads(2, 3);
    core->ResetCurrentProfile();
    EXPECT_EQ(Db().GetConfigInt(2, kLightModeKey), 10);
    // Light mode 10 is stored for profile 2, and it is also byte 18 of the last long write sent.
    EXPECT_EQ(link.longWrites.back()[18], 10);
    EXPECT_TRUE(State().musicRunning);
    EXPECT_EQ(view.messages, (std::vector<int>{503}));
}

TEST_F(CoreFixture, ShortResetAllClearsEveryProfileAndStartsTheUserLightsAgain) {
    UseModel(DeviceModel::K61, 3);
    // This added light is dropped: after the reset, the list holds only the default "Light 1".
    core->AddUserLight(L"kept?");
    core->ResetAllProfiles();
    EXPECT_EQ(State().profile, 1);
    EXPECT_EQ(settings.values[DeviceModel::K61], 1);
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(Db().GetConfigInt(p, kLightModeKey), 1) << p;
    }
    ASSERT_EQ(view.userLights.size(), 1u);
    EXPECT_EQ(view.userLights[0].name, L"Light 1");
    EXPECT_EQ(view.messages, (std::vector<int>{503}));
}

TEST_F(CoreFixture, ShortMacrosOverTheSizeRuleAreNotSentAndSaySo) {
    UseModel(DeviceModel::K61, 1);
    // AddMacro(700) takes more room than the keyboard's macro memory holds, so any macro upload
    // must fail the size rule.
    AddMacro(700);  // over the keyboard's macro memory
    MacroDraft draft{0, L"small", L"1", L"0", {}};
    // The save still reports done and is stored, but nothing reaches the link and a single
    // diagnostic explains why.
    EXPECT_TRUE(core->SaveMacro(draft).done());
    EXPECT_TRUE(link.trace.empty());
    EXPECT_EQ(view.diagnostics.size(), 1u);
}

// The interval is measured from the last sync. Ticks at 0 and 1499 ms give one sync, and the tick
// at 1500 ms gives another, so a sync runs once the elapsed time reaches 1500.
TEST_F(CoreFixture, TickSynchronisesAtMostEvery1500ms) {
    UseModel(DeviceModel::K61, 1);
    link.queryAnswer[8] = 1;
    link.queryAnswer[9] = 1;  // the keyboard agrees
    core->Tick();
    EXPECT_EQ(link.trace, (Trace{"Q30", "S02"}));
    link.trace.clear();
    link.now += 1499;
    core->Tick();
    EXPECT_TRUE(link.trace.empty());
    link.now += 1;
    core->Tick();
    EXPECT_EQ(link.trace, (Trace{"Q30", "S02"}));
}

TEST_F(CoreFixture, ShortKeyboardSideProfileChangeIsAdoptedThenCommitted) {
    UseModel(DeviceModel::K61, 1);
    // Profile 4 is given stored light mode 9, so the adopted profile's light upload can be told
    // apart.
    Db().SetConfigInt(4, kLightModeKey, 9);
    link.queryAnswer[8] = 1;
    link.queryAnswer[9] = 4;
    core->Tick();
    EXPECT_EQ(State().profile, 4);
    EXPECT_EQ(view.profile, 4);
    EXPECT_EQ(settings.values[DeviceModel::K61], 4);
    // Adopting the keyboard's profile sends that profile's light transaction between the query and
    // its closing "S02".
    EXPECT_EQ(link.trace, Concat({{"Q30"}, ShortLight(4), {"S02"}}));
    EXPECT_EQ(link.shortData[2][0], 9);  // the profile's stored light mode
}

TEST_F(CoreFixture, LongKeyboardSideChangeIsAdoptedFromTheInputReport) {
    UseModel(DeviceModel::K87SingleLight, 1);
    link.AnswerReads(0, 7);  // the keyboard now shows profile 5, light mode 7
    core->Tick();
    // On this family the tick first checks for an input report, and without one it reads nothing.
    EXPECT_EQ(link.trace, (Trace{"I"}));  // no input report: nothing read
    link.inputs.push_back(InputReport{0x03, 0x08});
    // The clock moves on 1500 ms so the second tick is due again; only then is the queued input
    // report consumed and the light mode read back.
    link.now += 1500;
    core->Tick();
    EXPECT_EQ(State().profile, 5);
    EXPECT_EQ(State().lightMode, 7);
    EXPECT_EQ(Db().GetConfigInt(5, kLightModeKey), 7);
    // The trace builds up across both ticks, one "I" from each, then the single read.
    EXPECT_EQ(link.trace, (Trace{"I", "I", "R84:01"}));
}

TEST_F(CoreFixture, TickRunsPreviewAndMusicOnTheirPages) {
    UseModel(DeviceModel::K61, 1);
    State().lastSyncMs = link.now;  // keep the synchronisation out of this test
    core->ShowEffectTab();
    link.trace.clear();
    // The preview answer is read back as colour 0xFF on key 4, in both the view and the core's
    // keyboard model.
    link.seriesAnswer[224] = 56;  // A
    link.seriesAnswer[225] = 0xFF;
    core->Tick();
    EXPECT_EQ(link.trace, (Trace{"QS", "S02"}));
    EXPECT_EQ(view.colours[4], 0xFFu);
    EXPECT_EQ(core->Keyboard().Colour(4), 0xFFu);
    link.trace.clear();
    core->SetPage(kMusicPage);
    core->SetMusicRunning(true);
    // On the music page, with music running, the same tick sends the music frame instead.
    core->Tick();
    EXPECT_EQ(link.trace, (Trace{"S20x8", "F", "S02"}));
}

TEST_F(CoreFixture, StoppingMusicOnASingleColourKeyboardSendsOneFrameWithEveryKeyOff) {
    UseModel(DeviceModel::K61SE, 1);
    State().lastSyncMs = link.now;
    core->SetPage(kMusicPage);
    core->SetMusicRunning(true);
    // A colour is set on key 4 so the stop has a lit key to switch off.
    AppCoreTestApi::Keyboard(*core).SetColour(4, 0xFFFF00);
    core->Tick();
    ASSERT_EQ(link.longWrites.size(), 1u);
    // The running tick sends one long write, with 0x08 in byte 1, the music frame.
    EXPECT_EQ(link.longWrites[0][1], 0x08);
    link.longWrites.clear();
    link.trace.clear();

    // Stopping sends exactly one more frame, 126 zero bytes from offset 8, and clears both the
    // view's colours and the keyboard model's colour.
    core->SetMusicRunning(false);
    ASSERT_EQ(link.longWrites.size(), 1u);
    const LongReport& off = link.longWrites[0];
    EXPECT_EQ(off[1], 0x08);
    EXPECT_TRUE(
        std::all_of(off.begin() + 8, off.begin() + 8 + 126, [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(view.colours.empty());
    EXPECT_EQ(core->Keyboard().Colour(4), 0u);
    // Stopped: neither the next tick nor a second stop sends anything.
    core->Tick();
    core->SetMusicRunning(false);
    EXPECT_EQ(link.longWrites.size(), 1u);
}

TEST_F(CoreFixture, StoppingMusicOnAnRgbKeyboardSendsNothing) {
    UseModel(DeviceModel::K61, 1);
    State().lastSyncMs = link.now;
    core->SetPage(kMusicPage);
    core->SetMusicRunning(true);
    link.trace.clear();
    // On the RGB short family, stopping the music sends no report at all.
    core->SetMusicRunning(false);
    EXPECT_TRUE(link.trace.empty());
}

}  // namespace
}  // namespace vekora
