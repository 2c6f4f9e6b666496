// Short-family flows (model 1) against the simulator.
#include <gtest/gtest.h>

#include "FlowSimFixture.h"
#include "app/core/DeviceSync.h"
#include "app/core/StoredSettings.h"
#include "app/device/protocol/ShortAreas.h"
#include "app/device/protocol/ShortCommands.h"
#include "app/device/protocol/ShortMacroArea.h"
#include "app/store/ConfigKeys.h"

namespace vekora {
namespace {

using testing::Assign;
using testing::FlowSim;
using testing::HexOf;
using testing::LightSomeKeys;
using testing::SendMacros;
using testing::ShortWireHex;
using testing::ShowInSlot;

// Static registration sets up the simulator environment before any test in this binary runs.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::SimEnvironment);

// Wire hex of a bare short command: "00" report id plus its 64 payload bytes.
std::string Cmd(ShortCommand c) {
    return ShortWireHex(BuildShortCommand(c));
}

// Hex of the first `blocks` 64-byte slices of area, each with the "00" report id in front. The
// area must hold at least blocks * 64 bytes, or subspan goes past its end.
std::vector<std::string> Blocks(std::span<const std::uint8_t> area, int blocks) {
    std::vector<std::string> out;
    for (int b = 0; b < blocks; ++b) {
        out.push_back("00" + HexOf(area.subspan(static_cast<std::size_t>(b) * 64, 64)));
    }
    return out;
}

// Concatenates the expected report lists in the given order.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Every profile's key map, light mode and game-mode packet on the keyboard equal the store.
void ExpectKeyboardMatchesStore(FlowSim& f) {
    // All five profiles are checked, so an upload landing in the wrong profile fails. The expected
    // key map uses the application's current revision flag.
    for (int p = 1; p <= 5; ++p) {
        const std::string k = "p" + std::to_string(p) + ".";
        const auto area = BuildShortKeyMapArea(
            StoredAssignments(f.db(), p), StoredMacroDefinitions(f.db()), f.state().revisionFlag);
        EXPECT_EQ(f.State(k + "keyMap"), HexOf(area)) << "profile " << p;
        EXPECT_EQ(f.StateInt(k + "lightMode"), f.db().GetConfigInt(p, kLightModeKey))
            << "profile " << p;
        // The keyboard's game-mode byte always has 0x80 set on top of the stored switch bits.
        EXPECT_EQ(f.StateInt(k + "gameMode"), 0x80 | StoredSwitches(f.db(), p).Bits())
            << "profile " << p;
    }
}

KeyAssignment Key(int code, int type, int value, int value2 = 0) {
    KeyAssignment a;
    a.key_code = code;
    a.macro_type = type;
    a.macro_value = value;
    a.macro_value2 = value2;
    return a;
}

// Flow A: choosing the model of the connected keyboard lays it out and loads its stored
// profile onto the keyboard.
TEST(ShortFlowsOnSim, ApplyingTheModelLoadsTheStoredProfile) {
    FlowSim f(DeviceModel::K61);
    // Writing the profile into state directly makes the assignment and the lock go to profile 2.
    // Profile 1 is then selected so that the model selection has to move back to the stored 2.
    f.state().profile = 2;
    Assign(f, Key(4, 604, 5, 224));
    f.core->SetLock(LockKind::AltTab, true);
    f.core->SelectProfile(1);
    f.settings.values[DeviceModel::K61] = 2;
    EXPECT_TRUE(f.core->SelectModel(DeviceModel::K61).sent);
    EXPECT_EQ(f.state().profile, 2);
    // The application state, the view and the simulator must all agree on profile 2.
    EXPECT_EQ(f.view.profile, 2);
    EXPECT_EQ(f.StateInt("profile"), 2);
    ExpectKeyboardMatchesStore(f);
}

TEST(ShortFlowsOnSim, KeyMapOfSeveralProfiles) {
    FlowSim f(DeviceModel::K61);
    // Each direct state write picks the profile the following assignments are stored under, giving
    // changes in profiles 2 and 4.
    f.state().profile = 2;
    Assign(f, Key(4, 604, 5, 224));
    Assign(f, Key(41, 601, 630));
    f.state().profile = 4;
    Assign(f, Key(44, 603, 650));
    ExpectKeyboardMatchesStore(f);
}

TEST(ShortFlowsOnSim, KeyMapSequence) {
    FlowSim f(DeviceModel::K61);
    f.state().profile = 3;
    Assign(f, Key(4, 604, 5, 224));
    const auto area =
        BuildShortKeyMapArea(StoredAssignments(f.db(), 3), StoredMacroDefinitions(f.db()), false);
    // A key-map upload is BeginConfig, the profile's key-map command, nine 64-byte blocks, then
    // Commit and EndTransaction.
    EXPECT_EQ(f.TakeSent(),
              Join({{Cmd(ShortCommand::BeginConfig), ShortWireHex(BuildKeyMapCommand(3))},
                    Blocks(area, 9),
                    {Cmd(ShortCommand::Commit), Cmd(ShortCommand::EndTransaction)}}));
    ExpectKeyboardMatchesStore(f);
}

TEST(ShortFlowsOnSim, LightModeAndProfileSelect) {
    FlowSim f(DeviceModel::K61);
    // No profile has been selected, so the light settings go to profile 1.
    f.core->ChooseEffect(7);
    EXPECT_EQ(f.TakeSent(),
              (std::vector<std::string>{
                  Cmd(ShortCommand::BeginConfig), ShortWireHex(BuildLightSettingsCommand(1)),
                  ShortWireHex(BuildLightSettingsPacket(7)), Cmd(ShortCommand::Commit),
                  Cmd(ShortCommand::EndTransaction)}));
    // The store is changed directly, so the upload on selection must carry 12 for profile 4.
    f.db().SetConfigInt(4, kLightModeKey, 12);
    f.core->SelectProfile(4);
    // The profile's key map, then its light mode, then its locks.
    const auto keyMap =
        BuildShortKeyMapArea(StoredAssignments(f.db(), 4), StoredMacroDefinitions(f.db()), false);
    EXPECT_EQ(f.TakeSent(),
              Join({{Cmd(ShortCommand::BeginConfig), ShortWireHex(BuildKeyMapCommand(4))},
                    Blocks(keyMap, 9),
                    {Cmd(ShortCommand::Commit), Cmd(ShortCommand::EndTransaction),
                     Cmd(ShortCommand::BeginConfig), ShortWireHex(BuildLightSettingsCommand(4)),
                     ShortWireHex(BuildLightSettingsPacket(12)), Cmd(ShortCommand::Commit),
                     Cmd(ShortCommand::EndTransaction), Cmd(ShortCommand::BeginConfig),
                     ShortWireHex(BuildGameModeCommand(4)), ShortWireHex(BuildGameModePacket({})),
                     Cmd(ShortCommand::Commit)}}));
    ExpectKeyboardMatchesStore(f);
}

TEST(ShortFlowsOnSim, UserLightAndClearingAll) {
    FlowSim f(DeviceModel::K61);
    const int light = f.db().AddUserLight(L"Light 1");
    KeyColour red;
    red.profile = 1;
    red.light = light;
    red.key_code = 4;
    red.key_rgb = 0x0000FF;
    f.db().SaveKeyColours({red});
    // Light colours are uploaded the same way as a key map: nine blocks bracketed by BeginConfig
    // with the slot's command, then Commit and EndTransaction.
    ShowInSlot(f, 2, light);
    const auto area =
        BuildShortColourArea(DeviceModel::K61, false, StoredKeyColours(f.db(), light));
    EXPECT_EQ(f.TakeSent(),
              Join({{Cmd(ShortCommand::BeginConfig), ShortWireHex(BuildUserLightColoursCommand(2))},
                    Blocks(area, 9),
                    {Cmd(ShortCommand::Commit), Cmd(ShortCommand::EndTransaction)}}));
    EXPECT_EQ(f.State("light2"), HexOf(area));

    f.core->ResetAllProfiles();
    // After resetting every profile, all five light slots on the keyboard hold the empty colour
    // area.
    const auto empty = EmptyShortColourArea();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(f.State("light" + std::to_string(n)), HexOf(empty)) << n;
    }
    ExpectKeyboardMatchesStore(f);
}

TEST(ShortFlowsOnSim, GameMode) {
    FlowSim f(DeviceModel::K61);
    // The lock goes to profile 2. AltTab is the middle of the three switches in the expected
    // packet.
    f.state().profile = 2;
    f.core->SetLock(LockKind::AltTab, true);
    EXPECT_EQ(
        f.TakeSent(),
        (std::vector<std::string>{
            Cmd(ShortCommand::BeginConfig), ShortWireHex(BuildGameModeCommand(2)),
            ShortWireHex(BuildGameModePacket({false, true, false})), Cmd(ShortCommand::Commit)}));
    ExpectKeyboardMatchesStore(f);
}

TEST(ShortFlowsOnSim, Macros) {
    FlowSim f(DeviceModel::K61);
    MacroDefinition d;
    d.name = L"hello";
    d.play_times = 2;
    d.delay_type = 1;
    const int id = f.db().InsertMacro(d);
    for (int i = 0; i < 4; ++i) {
        MacroEvent e;
        e.macro_id = id;
        e.record_index = i;
        // Four events alternating types 2 and 3, with values 65, 65, 66, 66.
        e.type = i % 2 == 0 ? 2 : 3;
        e.value = 65 + i / 2;
        f.db().AddMacroEvent(e);
    }
    f.state().profile = 1;
    Assign(f, Key(5, 602, id));
    // Drops the key-map upload of the assignment, so only the macro upload is compared.
    f.TakeSent();
    SendMacros(f);
    const auto area = BuildShortMacroArea(StoredMacros(f.db()));
    EXPECT_EQ(
        f.TakeSent(),
        Join({{Cmd(ShortCommand::BeginMacro), ShortWireHex(BuildMacroAreaCommand(area.blocks))},
              Blocks(area.bytes, area.blocks),
              {Cmd(ShortCommand::Commit)}}));
    EXPECT_EQ(f.State("macroArea"),
              HexOf(std::span(area.bytes).first(static_cast<std::size_t>(area.blocks) * 64)));
    ExpectKeyboardMatchesStore(f);
}

TEST(ShortFlowsOnSim, ResetCurrentLeavesKeyboardLikeTheStore) {
    FlowSim f(DeviceModel::K61);
    f.state().profile = 2;
    Assign(f, Key(4, 604, 5));
    f.core->ChooseEffect(9);
    f.core->ResetCurrentProfile();
    // After the reset, the stored light mode of profile 2 is 1 again, and the key assignment is
    // gone from the store as well.
    EXPECT_EQ(f.db().GetConfigInt(2, kLightModeKey), 1);
    ExpectKeyboardMatchesStore(f);
    EXPECT_EQ(f.view.messages.back(), kResetSuccessfulTextId);
}

TEST(ShortFlowsOnSim, MusicFrame) {
    FlowSim f(DeviceModel::K61);
    LightSomeKeys(f);
    f.core->SendMusicFrame();
    const auto frame = BuildShortMusicFrame(DeviceModel::K61, false, f.core->Keyboard().Colours());
    // A music frame has no BeginConfig: its command, eight blocks of the frame, then Commit.
    EXPECT_EQ(f.TakeSent(), Join({{ShortWireHex(BuildMusicFrameCommand())},
                                  Blocks(frame, 8),
                                  {Cmd(ShortCommand::Commit)}}));
    EXPECT_EQ(f.State("musicFrame"), HexOf(frame));
}

TEST(ShortFlowsOnSim, KeyboardSideProfileChangeIsAdoptedAtTheNextSynchronisation) {
    FlowSim f(DeviceModel::K61);
    const auto start = f.manager().GetClock().Now();
    f.core->Tick();  // first synchronisation: nothing changed
    EXPECT_EQ(f.state().profile, 1);
    ASSERT_EQ(f.sim.Ctl("keyboard-profile 0 3").rfind("ok", 0), 0u);
    f.db().SetConfigInt(3, kLightModeKey, 6);
    f.TakeSent();
    // Ticks at the tick interval until profile 3 is adopted or 3000 clock units pass since start.
    while (f.state().profile != 3 && f.manager().GetClock().Now() - start < 3000) {
        f.manager().GetClock().SleepFor(kTickIntervalMs);
        f.core->Tick();
    }
    EXPECT_EQ(f.state().profile, 3);
    EXPECT_EQ(f.settings.values[DeviceModel::K61], 3);
    // The change is picked up only at a synchronisation, which comes no sooner than
    // kSyncIntervalMs after start.
    EXPECT_GE(f.manager().GetClock().Now() - start, kSyncIntervalMs);
    const auto sent = f.TakeSent();
    ASSERT_GE(sent.size(), 2u);
    // The synchronisation starts by asking for the profile. It ends with Commit after the adopted
    // profile is uploaded.
    EXPECT_EQ(sent.front(), Cmd(ShortCommand::ReadProfile));
    EXPECT_EQ(sent.back(), Cmd(ShortCommand::Commit));
    ExpectKeyboardMatchesStore(f);
}

TEST(ShortFlowsOnSim, AProfileChosenInTheProgramSurvivesTheNextSynchronisation) {
    FlowSim f(DeviceModel::K61);
    f.core->SelectProfile(3);
    // The uploads of profile 3 carry its number; the keyboard follows them.
    EXPECT_EQ(f.StateInt("profile"), 3);
    const auto start = f.manager().GetClock().Now();
    // Ticks past one synchronisation interval plus two ticks, so at least one synchronisation runs
    // after the selection.
    while (f.manager().GetClock().Now() - start < kSyncIntervalMs + 2 * kTickIntervalMs) {
        f.manager().GetClock().SleepFor(kTickIntervalMs);
        f.core->Tick();
    }
    EXPECT_EQ(f.state().profile, 3);
    EXPECT_EQ(f.settings.values[DeviceModel::K61], 3);
}

}  // namespace
}  // namespace vekora
