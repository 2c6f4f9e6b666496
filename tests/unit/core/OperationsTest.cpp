// What the application core's user operations store and tell the view: keys and their labels,
// effects, the user-light list, colouring, slots, macros, settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreFixture.h"
#include "app/features/keys/KeyAssignments.h"
#include "app/store/ConfigKeys.h"

namespace vekora {
namespace {

using testing::CoreFixture;

// Fixture for the operation tests: each test picks a model and profile through UseModel, calls one
// core operation, then checks the rows stored in the database, the recording view and the link
// trace.
class Operations : public CoreFixture {
protected:
    // Reads the key rows back through the core for one profile, so a test can show that a change
    // landed in the current profile only.
    std::vector<KeyAssignment> Stored(int profile) { return core->Assignments(profile); }

    // Returns the names in the order the view last received them, not as stored, so it shows what
    // the list publishes.
    std::vector<std::wstring> ListNames() {
        std::vector<std::wstring> names;
        for (const auto& item : view.userLights) {
            names.push_back(item.name);
        }
        return names;
    }
    // Exactly `count` stored user lights, the list read again.
    void MakeLights(int count) {
        // Deleting every old light before adding keeps the numbering at "Light 1" upward whatever
        // earlier setup stored.
        std::vector<UserLight> old;
        Db().LoadUserLights(old);
        for (const UserLight& light : old) {
            Db().DeleteUserLight(light.light_id);
        }
        for (int i = 1; i <= count; ++i) {
            Db().AddUserLight(L"Light " + std::to_wstring(i));
        }
        // The lights were written straight to the database, past the core, so the core lays out
        // again to rebuild its list and publish it to the view.
        AppCoreTestApi::LayOut(*core);
    }
    int LightId(int index) {
        // Reads the id from the core's list, not the view's; operator[] does no bounds check, so
        // the index must be below the list's size.
        return core->UserLights().Items()[static_cast<size_t>(index)].lightId;
    }
};

// ---- Keys ---------------------------------------------------------------------------------

TEST_F(Operations, AssigningStoresLabelsRedrawsSendsAndReportsSuccess) {
    UseModel(DeviceModel::K61, 2);
    const Outcome outcome = core->AssignKey(5, MakeKeyAssignment('A', 0xA2));
    EXPECT_TRUE(outcome.done());
    EXPECT_TRUE(outcome.sent);
    const auto rows = Stored(2);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key_code, 5);
    EXPECT_EQ(rows[0].profile, 2);
    // The capture is stored translated: 'A' with 0xA2 becomes the value pair 4 and 224 and the
    // description "Ctrl+A".
    EXPECT_EQ(rows[0].macro_value, 4);
    EXPECT_EQ(rows[0].macro_value2, 224);
    EXPECT_EQ(rows[0].macro_desc, L"Ctrl+A");
    // Labelled, then painted, then the success shown after the key map went out.
    EXPECT_EQ(view.log, (std::vector<std::string>{"label 5", "redraw", "message 505"}));
    EXPECT_EQ(view.labels[5], L"Ctrl+A");
    EXPECT_EQ(core->Keyboard().Labels().at(5), L"Ctrl+A");
    // Profile 2 was current, so profile 1 gets no row.
    EXPECT_TRUE(Stored(1).empty());
}

TEST_F(Operations, WithoutAKeyboardTheChangeIsStoredAndSaidToWait) {
    // The false leaves no keyboard attached: the change is done and stored but not sent, and the
    // view gets the saved-not-sent text.
    UseModel(DeviceModel::K61, 1, false);
    const Outcome outcome = core->AssignKey(4, MakeFnAssignment());
    EXPECT_TRUE(outcome.done());
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(Stored(1).size(), 1u);
    EXPECT_EQ(view.messages, (std::vector<int>{kSavedNotSentTextId}));
    EXPECT_TRUE(link.trace.empty());
}

TEST_F(Operations, DefaultRemovesTheRowAndClearsTheLabelAtOnce) {
    UseModel(DeviceModel::K61);
    core->AssignKey(6, MakeDisabledAssignment());
    ASSERT_EQ(Stored(1).size(), 1u);
    // Assigning the default deletes the disabled row rather than storing a default row; each call
    // redraws once and reports 505, hence two of each.
    core->AssignKey(6, MakeDefaultAssignment());
    EXPECT_TRUE(Stored(1).empty());
    EXPECT_EQ(view.labels.count(6), 0u);
    EXPECT_EQ(view.messages, (std::vector<int>{505, 505}));
    EXPECT_EQ(view.redraws, 2);
}

TEST_F(Operations, ProfileFiveIsRefusedAndChangesNothing) {
    // Profile 5 on this model refuses key assignment: no row, no label, and message 510.
    UseModel(DeviceModel::K61SE, 5);
    EXPECT_EQ(core->AssignKey(4, MakeFnAssignment()).status, OutcomeStatus::Refused);
    EXPECT_TRUE(Stored(5).empty());
    EXPECT_TRUE(view.labels.empty());
    EXPECT_EQ(view.messages, (std::vector<int>{510}));
}

TEST_F(Operations, AnUnmappedCaptureReturnsTheKeyToDefault) {
    UseModel(DeviceModel::K61);
    core->AssignKey(4, MakeFnAssignment());
    core->AssignKey(4, MakeKeyAssignment(0xAD, 0));  // no usage for this key
    EXPECT_TRUE(Stored(1).empty());
    EXPECT_EQ(view.messages.back(), 505);
}

// A macro assignment stores type 602 with the macro id as its value and labels the key with the
// macro's name; id 0 and an id with no stored macro are Invalid.
TEST_F(Operations, AMacroIsAssignedByItsIdAndNameAndAnUnknownOneIsNot) {
    UseModel(DeviceModel::K68);
    const int id = AddMacro(2);
    Db().RenameMacro(id, L"Paste");
    EXPECT_TRUE(core->AssignMacro(41, id).done());
    const auto rows = Stored(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].macro_type, 602);
    EXPECT_EQ(rows[0].macro_value, id);
    EXPECT_EQ(view.labels[41], L"Paste");
    EXPECT_EQ(core->AssignMacro(41, 0).status, OutcomeStatus::Invalid);
    EXPECT_EQ(core->AssignMacro(41, 12345).status, OutcomeStatus::Invalid);
}

TEST_F(Operations, AProfileShowsOnlyItsStoredFunctions) {
    UseModel(DeviceModel::K61SE);
    core->AssignKey(4, MakeFnAssignment());
    core->SelectProfile(2);
    core->AssignKey(5, MakeDisabledAssignment());
    // A row of type 0 with a value (as an imported file may hold) keeps no label.
    KeyAssignment imported{};
    imported.profile = 1;
    imported.key_code = 6;
    imported.macro_value = 9;
    imported.macro_desc = L"ignored";
    Db().SaveKeyAssignment(imported);
    const int redraws = view.redraws;
    // Back in profile 1, key 4 keeps its Fn label, key 5 belongs to profile 2, and key 6's row of
    // type 0 stays unlabelled; the switch costs exactly one redraw.
    core->SelectProfile(1);
    EXPECT_EQ(view.labels, (std::map<int, std::wstring>{{4, L"Fn"}}));
    EXPECT_EQ(view.redraws, redraws + 1);
    EXPECT_EQ(view.profile, 1);
}

// ---- Effects ------------------------------------------------------------------------------

TEST_F(Operations, EffectsAreStoredAlwaysAndSentOnlyToAConnectedKeyboard) {
    // With no keyboard, effect 9 is still written to profile 4's config as "9" but not sent; after
    // the switch, AnswerReads lets the link answer the keyboard's reads so the send succeeds.
    UseModel(DeviceModel::K87SingleLight, 4, false);
    EXPECT_FALSE(core->ChooseEffect(9).sent);
    EXPECT_EQ(Config(4, kLightModeKey), "9");
    EXPECT_TRUE(link.trace.empty());
    UseModel(DeviceModel::K61SE, 2);
    link.AnswerReads();
    EXPECT_TRUE(core->ChooseEffect(0).sent);  // "OFF"
    EXPECT_EQ(Config(2, kLightModeKey), "0");
    EXPECT_EQ(State().lightMode, 0);
    EXPECT_EQ(view.selectedEffect, 0);
}

TEST_F(Operations, TheEffectTabSelectsTheProfilesEffectAndSendsItOnTheShortFamily) {
    UseModel(DeviceModel::K61, 3);
    Db().SetConfigInt(3, kLightModeKey, 12);
    // On K61 showing the tab selects the stored effect 12, turns on the colour preview and sends
    // five reports; on K87Rgb the same step selects 12 but sends nothing.
    core->ShowEffectTab();
    EXPECT_EQ(view.selectedEffect, 12);
    EXPECT_EQ(State().lightMode, 12);
    EXPECT_TRUE(State().colourPreview);
    EXPECT_EQ(link.trace.size(), 5u);  // the short light transaction
    UseModel(DeviceModel::K87Rgb, 3);
    Db().SetConfigInt(3, kLightModeKey, 12);
    core->ShowEffectTab();
    EXPECT_EQ(view.selectedEffect, 12);
    EXPECT_TRUE(link.trace.empty());
}

TEST_F(Operations, EffectNamesFollowTheLanguageButUserLightsKeepTheirNames) {
    UseModel(DeviceModel::K98Rgb);
    // This model's list holds 15 effects with ids 6 and 14 left out; the switch to Chinese renames
    // the effects, keeps effect 1 selected and leaves the user-light names as stored.
    MakeLights(2);
    ASSERT_EQ(view.effects.size(), 15u);
    for (const auto& e : view.effects) {
        EXPECT_NE(e.effectId, 6);
        EXPECT_NE(e.effectId, 14);
    }
    core->ChooseEffect(1);
    EXPECT_TRUE(core->SetLanguage(kLanguageChinese).done());
    EXPECT_EQ(view.effects[0].name, L"常亮");
    EXPECT_EQ(view.selectedEffect, 1);
    EXPECT_EQ(view.language, kLanguageChinese);
    EXPECT_EQ(ListNames(), (std::vector<std::wstring>{L"Light 1", L"Light 2"}));
    core->SetLanguage(kLanguageEnglish);
}

// ---- User lights --------------------------------------------------------------------------

TEST_F(Operations, AnEmptyListGetsLightOneSelected) {
    UseModel(DeviceModel::K61);
    // With no stored light, laying out creates "Light 1" and selects it at index 0.
    MakeLights(0);
    EXPECT_EQ(ListNames(), (std::vector<std::wstring>{L"Light 1"}));
    EXPECT_EQ(view.userLightSelection, 0);
    EXPECT_EQ(view.userLights[0].icon, "icon/icon_userlight.png");
}

TEST_F(Operations, AddingToThreeGivesNumberFourSelectedWithAnEmptyLayout) {
    UseModel(DeviceModel::K61);
    MakeLights(3);
    // A stale colour put into the view shows that adding a light clears the layout: the new "Light
    // 4" lands at index 3, selected, with no colours.
    view.colours[4] = 0x123456;
    ASSERT_TRUE(core->AddUserLight().done());
    EXPECT_EQ(ListNames().back(), L"Light 4");
    EXPECT_EQ(view.userLightSelection, 3);
    EXPECT_TRUE(view.colours.empty());
}

TEST_F(Operations, TheLastUserLightCannotBeDeleted) {
    UseModel(DeviceModel::K61);
    MakeLights(1);
    // Deleting the only light is refused with message 800, so the list never becomes empty this
    // way.
    EXPECT_EQ(core->DeleteUserLight(0).status, OutcomeStatus::Refused);
    EXPECT_EQ(view.messages, (std::vector<int>{800}));
    EXPECT_EQ(core->UserLights().Items().size(), 1u);
}

TEST_F(Operations, DeletingTheFirstSelectsNothingAndShowsAnEmptyLayout) {
    UseModel(DeviceModel::K61);
    MakeLights(3);
    // Deleting the selected first light leaves no selection (-1) and an empty layout; the rest
    // keep their names.
    core->SelectUserLight(0);
    core->ColourKeys({{5, 0xFF}});
    ASSERT_TRUE(core->DeleteUserLight(0).done());
    EXPECT_EQ(ListNames(), (std::vector<std::wstring>{L"Light 2", L"Light 3"}));
    EXPECT_EQ(view.userLightSelection, -1);
    EXPECT_TRUE(view.colours.empty());
}

TEST_F(Operations, DeletingTheSecondSelectsTheFirstAndShowsItsColours) {
    UseModel(DeviceModel::K61);
    MakeLights(3);
    // Light 0 gets key 6 coloured; selecting light 1 shows its empty layout, and deleting it moves
    // the selection to index 0, whose stored green colour is shown again.
    core->SelectUserLight(0);
    core->ColourKeys({{6, 0x00FF00}});
    core->SelectUserLight(1);
    EXPECT_TRUE(view.colours.empty());
    ASSERT_TRUE(core->DeleteUserLight(1).done());
    EXPECT_EQ(view.userLightSelection, 0);
    EXPECT_EQ(view.colours[6], 0x00FF00u);
}

TEST_F(Operations, RenamingToAnEmptyNameKeepsTheStoredName) {
    UseModel(DeviceModel::K61);
    MakeLights(2);
    // An empty name is not done; the database check shows that renaming index 0 touched only that
    // row.
    EXPECT_FALSE(core->RenameUserLight(1, L"").done());
    ASSERT_TRUE(core->RenameUserLight(0, L"Desk").done());
    EXPECT_EQ(ListNames(), (std::vector<std::wstring>{L"Desk", L"Light 2"}));
    std::vector<UserLight> stored;
    Db().LoadUserLights(stored);
    EXPECT_EQ(stored[1].name, L"Light 2");
}

TEST_F(Operations, ColouringWithoutASelectedUserLightDoesNothing) {
    UseModel(DeviceModel::K61);
    // MakeLights(2) leaves no light selected, so colouring is Invalid and reaches neither the view
    // nor the link.
    MakeLights(2);
    EXPECT_EQ(core->ColourKeys({{4, 0xFF}}).status, OutcomeStatus::Invalid);
    EXPECT_TRUE(view.colours.empty());
    EXPECT_TRUE(link.trace.empty());
}

TEST_F(Operations, TurningOffStoresZeroForTheSelectionAndWritesEveryKey) {
    UseModel(DeviceModel::K87SingleLight);
    link.AnswerReads();
    // Slot 2 is chosen before any light exists, so only the slot changes; the later colouring then
    // writes into slot 2.
    core->SaveUserLightToSlot(2);  // no selection yet: only the slot changes
    MakeLights(1);
    core->SelectUserLight(0);
    ASSERT_TRUE(core->ColourKeys({{4, 0xFFFF00}, {5, 0xFFFF00}}).done());  // "Turn On Light"
    // Setting key 5 to 0 stores 0 for it; rows with colour 0 are not read back, so only key 4
    // remains, and this model's light mode becomes 32.
    ASSERT_TRUE(core->ColourKeys({{5, 0}}).done());                        // "Turn Off Light"
    std::vector<KeyColour> stored;
    Db().LoadKeyColours(LightId(0), stored);
    ASSERT_EQ(stored.size(), 1u);  // keys with colour 0 are not read back
    EXPECT_EQ(stored[0].key_code, 4);
    EXPECT_EQ(stored[0].key_rgb, 0xFFFF00);
    EXPECT_EQ(State().lightMode, 32);
    // The layout went into slot 2: the light block's custom-light selector is 0x20 + slot - 1.
    const auto lightWrite = std::find_if(link.longWrites.rbegin(), link.longWrites.rend(),
                                         [](const LongReport& r) { return r[1] == 0x04; });
    ASSERT_NE(lightWrite, link.longWrites.rend());
    EXPECT_EQ((*lightWrite)[19], 0x21);
    // The user-light key is kept per slot: slot 2 now names the selected light's id.
    EXPECT_EQ(Config(2, kUserLightKey), std::to_string(LightId(0)));
}

TEST_F(Operations, ColouringOnModelOneStoresEveryKeyShowsTheLayoutAndMarksTheSlot) {
    UseModel(DeviceModel::K61);
    MakeLights(1);
    core->SelectUserLight(0);
    // Two colourings merge: key 6 from the first call stays beside 41 and 224 from the second,
    // each row in profile 1.
    core->ColourKeys({{6, 0x0000FF}});
    ASSERT_TRUE(core->ColourKeys({{41, 0x00FF00}, {224, 0x00FF00}}).done());
    std::map<int, int> byKey;
    std::vector<KeyColour> stored;
    Db().LoadKeyColours(LightId(0), stored);
    for (const auto& c : stored) {
        byKey[c.key_code] = c.key_rgb;
        EXPECT_EQ(c.profile, 1);
    }
    EXPECT_EQ(byKey, (std::map<int, int>{{41, 0x00FF00}, {6, 0x0000FF}, {224, 0x00FF00}}));
    // The keyboard shows the custom layout of slot 1, and the profile keeps it.
    EXPECT_EQ(State().lightMode, 128);
    EXPECT_EQ(Config(1, kLightModeKey), "128");
    EXPECT_EQ(Config(1, kUserLightKey), std::to_string(LightId(0)));
    EXPECT_TRUE(view.userLights[0].checked);
    EXPECT_EQ(view.colours[6], 0x0000FFu);
    EXPECT_EQ(view.colours[41], 0x00FF00u);
}

// On K61SE in profile 5, each of the five lighting edits is refused with 510, nothing is sent, the
// slot stays 1 and both lights remain.
TEST_F(Operations, LightingEditsOnModelsSevenAndEightInProfileFiveAreRefused) {
    UseModel(DeviceModel::K61SE);
    MakeLights(2);
    core->SelectUserLight(0);
    core->SelectProfile(5);
    link.trace.clear();
    view.messages.clear();
    EXPECT_EQ(core->ColourKeys({{4, 0xFF}}).status, OutcomeStatus::Refused);
    EXPECT_EQ(core->SaveUserLightToSlot(2).status, OutcomeStatus::Refused);
    EXPECT_EQ(core->AddUserLight().status, OutcomeStatus::Refused);
    EXPECT_EQ(core->DeleteUserLight(1).status, OutcomeStatus::Refused);
    EXPECT_EQ(core->RenameUserLight(0, L"x").status, OutcomeStatus::Refused);
    EXPECT_EQ(view.messages, (std::vector<int>(5, 510)));
    EXPECT_EQ(State().customSlot, 1);
    EXPECT_EQ(core->UserLights().Items().size(), 2u);
    EXPECT_TRUE(link.trace.empty());
    // Other models accept lighting edits in profile 5.
    UseModel(DeviceModel::K87Rgb, 5);
    core->SelectUserLight(0);
    EXPECT_TRUE(core->SaveUserLightToSlot(2).done());
}

// Saving into slot 3 stores light 1's id under slot 3, keeps 3 as the current slot in the state
// and the per-model settings, and checks only that light.
TEST_F(Operations, SavingIntoSlotThreeStoresMarksItAndKeepsTheSlot) {
    UseModel(DeviceModel::K61);
    MakeLights(2);
    core->SelectUserLight(1);
    ASSERT_TRUE(core->SaveUserLightToSlot(3).done());
    EXPECT_EQ(Config(3, kUserLightKey), std::to_string(LightId(1)));
    EXPECT_EQ(State().customSlot, 3);
    EXPECT_EQ(settings.slots[DeviceModel::K61], 3);
    EXPECT_FALSE(view.userLights[0].checked);
    EXPECT_TRUE(view.userLights[1].checked);
}

TEST_F(Operations, SavingWithoutSelectionOnlyChangesTheSlot) {
    UseModel(DeviceModel::K61);
    MakeLights(2);
    // Without a selection slot 4 becomes current with light id "0" and nothing sent; slots 6 and 0
    // are Invalid and leave the slot at 4.
    EXPECT_TRUE(core->SaveUserLightToSlot(4).done());
    EXPECT_EQ(State().customSlot, 4);
    EXPECT_EQ(Config(4, kUserLightKey), "0");
    EXPECT_TRUE(link.trace.empty());
    EXPECT_EQ(core->SaveUserLightToSlot(6).status, OutcomeStatus::Invalid);
    EXPECT_EQ(core->SaveUserLightToSlot(0).status, OutcomeStatus::Invalid);
    EXPECT_EQ(State().customSlot, 4);
}

// ---- Macros -------------------------------------------------------------------------------

TEST_F(Operations, SavingAMacroStoresItsStepsInOrderPublishesTheListAndSends) {
    UseModel(DeviceModel::K61);
    // The play count "999" is stored as 255 and the empty delay as 1; the events' record indexes
    // are renumbered 0, 1, 2 in the given order, and the new id is written back into the draft.
    MacroDraft draft{0, L"Greeting", L"999", L"", {}};
    draft.events.push_back(MacroEvent{0, 0, kMacroEventKeyDown, 7, 65, L"A"});
    draft.events.push_back(MacroEvent{0, 0, kMacroEventDelay, 3, 100, L"100"});
    draft.events.push_back(MacroEvent{0, 0, kMacroEventKeyUp, 1, 65, L"A"});
    ASSERT_TRUE(core->SaveMacro(draft).done());
    ASSERT_GT(draft.macroId, 0);
    ASSERT_EQ(view.macros.size(), 1u);
    const StoredMacro& m = view.macros[0];
    EXPECT_EQ(m.definition.name, L"Greeting");
    EXPECT_EQ(m.definition.play_times, 255);
    EXPECT_EQ(m.definition.delay_time, 1);
    ASSERT_EQ(m.events.size(), 3u);
    for (size_t i = 0; i < m.events.size(); ++i) {
        EXPECT_EQ(m.events[i].record_index, static_cast<int>(i));
    }
    EXPECT_EQ(m.events[1].type, kMacroEventDelay);
    EXPECT_FALSE(link.trace.empty());
}

TEST_F(Operations, AnEmptyOrBlankMacroNameSavesNothing) {
    UseModel(DeviceModel::K61);
    // Both the empty and the blank name are refused with 378 each; no macro is stored or sent.
    for (const wchar_t* name : {L"", L"   "}) {
        MacroDraft draft{0, name, L"1", L"0", {}};
        EXPECT_EQ(core->SaveMacro(draft).status, OutcomeStatus::Refused);
    }
    EXPECT_EQ(view.messages, (std::vector<int>{378, 378}));
    EXPECT_TRUE(core->Macros().empty());
    EXPECT_TRUE(link.trace.empty());
}

TEST_F(Operations, DeletingAMacroSendsTheRestAndKeepsTheKeysThatNameIt) {
    UseModel(DeviceModel::K68);
    const int id = AddMacro(2);
    core->AssignMacro(41, id);
    link.trace.clear();
    // Deleting sends the remaining macros, yet key 41's row still names the deleted id; a second
    // delete of the same id is Invalid.
    ASSERT_TRUE(core->DeleteMacro(id).done());
    EXPECT_TRUE(view.macros.empty());
    EXPECT_FALSE(link.trace.empty());
    EXPECT_EQ(Stored(1).size(), 1u);
    EXPECT_EQ(core->DeleteMacro(id).status, OutcomeStatus::Invalid);
}

}  // namespace
}  // namespace vekora
