/*
 * Golden tests for the long report family: fixed-size byte reports that are compared as maps of
 * their non-zero bytes. Builders produce read, profile, reset, on/off and music reports; a light
 * block or key map read from the keyboard is edited by Apply functions and then turned into a
 * write by a Prepare function, which must leave every other byte as the keyboard sent it. The rest
 * covers reading values back from a block, building on/off maps per model and recognising the
 * profile change input report.
 */
#include "app/device/protocol/LongReports.h"

#include <gtest/gtest.h>

#include <functional>

#include "ByteMatchers.h"
#include "app/device/SlotTables.h"

namespace vekora {
namespace {

using testing::ByteMap;
using testing::NonZeroBytes;

// build makes the report; expected lists every non-zero byte by offset, so any stray byte fails
// the case.
struct ReportCase {
    std::string name;
    std::function<LongReport()> build;
    ByteMap expected;
};

class LongReportGolden : public ::testing::TestWithParam<ReportCase> {};

TEST_P(LongReportGolden, CarriesExactlyItsBytes) {
    EXPECT_EQ(NonZeroBytes(GetParam().build()), GetParam().expected);
}

// Marks the given slots lit with 0xFF; all others stay 0.
OnOffMap MapWith(std::initializer_list<int> lit) {
    OnOffMap m{};
    for (int s : lit) {
        m[static_cast<std::size_t>(s)] = 0xFF;
    }
    return m;
}

// Every report starts with 6 and a command byte, reads having 0x80 set; bytes 6 and 7 hold the
// payload length little-endian, 0xF8 0x01 being 504 (126 slots of 4 bytes); payload starts at byte
// 8; profile 5 is sent as 0 in byte 8.
INSTANTIATE_TEST_SUITE_P(
    AllCommands, LongReportGolden,
    ::testing::Values(ReportCase{"ReadKeyMap",
                                 [] { return BuildReadKeyMap(); },
                                 {{0, 6}, {1, 0x83}, {4, 1}, {6, 0xF8}, {7, 0x01}}},
                      ReportCase{"ReadLightBlock",
                                 [] { return BuildReadLightBlock(); },
                                 {{0, 6}, {1, 0x84}, {2, 1}, {4, 1}, {6, 128}}},
                      ReportCase{"ReadOnOffMap",
                                 [] { return BuildReadOnOffMap(); },
                                 {{0, 6}, {1, 0x86}, {2, 1}, {4, 1}, {6, 126}}},
                      ReportCase{"SelectProfile1",
                                 [] { return BuildSelectProfile(1); },
                                 {{0, 6}, {1, 0x0D}, {4, 1}, {6, 1}, {8, 1}}},
                      ReportCase{"SelectProfile4",
                                 [] { return BuildSelectProfile(4); },
                                 {{0, 6}, {1, 0x0D}, {4, 1}, {6, 1}, {8, 4}}},
                      ReportCase{"SelectProfile5SentAs0",
                                 [] { return BuildSelectProfile(5); },
                                 {{0, 6}, {1, 0x0D}, {4, 1}, {6, 1}}},
                      ReportCase{
                          "FactoryReset", [] { return BuildFactoryReset(); }, {{0, 6}, {1, 0x0E}}},
                      ReportCase{"OnOffWriteUserLight1IsSlot0",
                                 [] {
                                     // Byte 2 is the slot and on/off slot s lands at byte 8 + s,
                                     // so slots 0 and 125 give bytes 8 and 133.
                                     return BuildOnOffWrite(0, MapWith({0, 125}));
                                 },
                                 {{0, 6}, {1, 0x06}, {4, 1}, {6, 126}, {8, 0xFF}, {133, 0xFF}}},
                      ReportCase{"OnOffWriteSlot4",
                                 [] { return BuildOnOffWrite(4, MapWith({})); },
                                 {{0, 6}, {1, 0x06}, {2, 4}, {4, 1}, {6, 126}}},
                      ReportCase{"MusicFrame",
                                 [] { return BuildLongMusicFrame(MapWith({9})); },
                                 {{0, 6}, {1, 0x08}, {4, 1}, {6, 126}, {17, 0xFF}}}),
    [](const auto& info) { return info.param.name; });

// A light block as a keyboard returns it: some bytes of its own everywhere.
LongReport DeviceLightBlock() {
    // Every byte a test edits also holds a non-zero value here, so a change or a clear shows up in
    // the non-zero map.
    LongReport b{};
    b[0] = 6;
    b[1] = 0x84;
    b[2] = 1;
    b[3] = 0x33;  // kept: byte 3 is not part of the write header
    b[4] = 1;
    b[5] = 0x44;  // kept as well
    b[6] = 128;
    b[8] = 2;  // profile
    b[9] = 0x5A;
    b[17] = 1;
    b[18] = 9;
    b[19] = 0x22;
    b[23] = 0x07;
    b[100] = 0x77;
    return b;
}

// change edits the block before it is prepared for writing.
struct LightBlockCase {
    std::string name;
    std::function<void(LongReport&)> change;
    ByteMap changed;  // the bytes that differ from the device's block
};

class LongLightBlockWrite : public ::testing::TestWithParam<LightBlockCase> {};

// The expected map starts from the untouched block and applies only the write command and the
// listed changes.
TEST_P(LongLightBlockWrite, ChangesOnlyItsBytes) {
    LongReport block = DeviceLightBlock();
    GetParam().change(block);
    PrepareLongLightBlockWrite(block);
    ByteMap expected = NonZeroBytes(DeviceLightBlock());
    // 0x84 becomes 0x04: the read command with 0x80 cleared.
    expected[1] = 0x04;  // write command; everything else of the header is the same
    for (auto [offset, value] : GetParam().changed) {
        // A value of 0 means the byte must end up cleared, so it leaves the non-zero map.
        if (value == 0) {
            expected.erase(offset);
        } else {
            expected[offset] = value;
        }
    }
    EXPECT_EQ(NonZeroBytes(block), expected);
}

// A light mode goes in byte 18 and clears byte 17; a custom light sets byte 17 to 1 and byte 19 to
// 0x20 plus the slot; game mode flags are bits of byte 23.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongLightBlockWrite,
    ::testing::Values(
        LightBlockCase{"LightModeClearsCustomFlag",
                       [](LongReport& b) { ApplyLongLightMode(b, 12); },
                       {{17, 0}, {18, 12}}},
        LightBlockCase{"CustomLightSlot2",
                       [](LongReport& b) { ApplyLongCustomLight(b, 2); },
                       {{17, 1}, {19, 0x22}}},
        LightBlockCase{"CustomLightSlot0",
                       [](LongReport& b) { ApplyLongCustomLight(b, 0); },
                       {{17, 1}, {19, 0x20}}},
        LightBlockCase{"GameModeAltTab",
                       [](LongReport& b) {
                           // Only the second flag is set, so byte 23 goes from 0x07 to 0x02.
                           ApplyLongGameMode(b, {false, true, false});
                       },
                       {{23, 0x02}}},
        LightBlockCase{"GameModeNone", [](LongReport& b) { ApplyLongGameMode(b, {}); }, {{23, 0}}}),
    [](const auto& info) { return info.param.name; });

// The profile is byte 8 and the light mode byte 18.
TEST(LongLightBlock, ProfileZeroMeansFive) {
    LongReport b = DeviceLightBlock();
    EXPECT_EQ(ProfileFromLightBlock(b), 2);
    b[8] = 0;
    EXPECT_EQ(ProfileFromLightBlock(b), 5);
    EXPECT_EQ(LightModeFromLightBlock(b), 9);
}

// An answer is matched by its command byte: 0x84 answers the light block read, a key map request
// does not.
TEST(LongLightBlock, AnswerIsRecognisedByItsReadCommand) {
    EXPECT_TRUE(IsLongAnswerTo(DeviceLightBlock(), LongCommand::ReadLightBlock));
    EXPECT_FALSE(IsLongAnswerTo(BuildReadKeyMap(), LongCommand::ReadLightBlock));
}

KeyAssignment Key(int code, int type, int value) {
    KeyAssignment a;
    a.key_code = code;
    a.macro_type = type;
    a.macro_value = value;
    return a;
}

// Slot s occupies bytes 8 + 4s to 11 + 4s.
TEST(LongKeyMap, DefaultsFillSlots0To99AndKeepTheRest) {
    LongReport map{};
    map[0] = 6;
    map[1] = 0x83;
    map[3] = 0x11;
    // Fills every slot with 0xEE so untouched slots can be told apart from written ones.
    for (int i = 8; i < 8 + 504; ++i) {
        map[static_cast<std::size_t>(i)] = 0xEE;  // what the keyboard held
    }
    // Overwrites only slots 0 to 99 with the model's defaults.
    ApplyLongDefaultSlots(map, DeviceModel::K61SE);
    // Turns 0x83 into 0x03, keeps byte 3 and sets the length to 504.
    PrepareLongKeyMapWrite(map);
    EXPECT_EQ(map[1], 0x03);
    EXPECT_EQ(map[3], 0x11);
    EXPECT_EQ(map[6], 0xF8);
    EXPECT_EQ(map[7], 0x01);
    // Slot 0 of the 61-key table is empty; slot 1 is Esc; slot 4 left Shift; slot 77 Fn has
    // no default on this table (empty).
    EXPECT_EQ((std::array{map[8], map[9], map[10], map[11]}), (std::array<std::uint8_t, 4>{}));
    EXPECT_EQ((std::array{map[12], map[13], map[14], map[15]}),
              (std::array<std::uint8_t, 4>{0, 0, 0, 41}));
    EXPECT_EQ((std::array{map[24], map[25], map[26], map[27]}),
              (std::array<std::uint8_t, 4>{0, 0x02, 0, 0}));
    // Slots 100 to 125 still hold what the keyboard sent.
    for (int slot = 100; slot < 126; ++slot) {
        EXPECT_EQ(map[static_cast<std::size_t>(8 + slot * 4)], 0xEE) << "slot " << slot;
    }
}

TEST(LongKeyMap, AssignmentsGoToTheirSlotsAndUnknownKeysAreSkipped) {
    LongReport map{};
    // Codes without a slot on the model are skipped; a disabled key writes the all-zero long
    // entry.
    ApplyLongAssignments(map, DeviceModel::K61SE,
                         {Key(4, 604, 5), Key(58, 604, 6), Key(41, 607, 1)}, {});
    // A (slot 9) becomes B; F1 has no slot on this model; Esc (slot 1) is disabled (zeros).
    EXPECT_EQ(NonZeroBytes(map), (ByteMap{{8 + 9 * 4 + 3, 5}}));
}

// The on/off map has no header: slot s is byte s.
TEST(LongOnOffMap, FromStoredColoursAndFromView) {
    KeyColour lit;
    lit.key_code = 4;
    lit.key_rgb = 0x000100;
    KeyColour dark;
    dark.key_code = 5;
    dark.key_rgb = 0;
    // Any non-zero colour counts as lit, even 0x000100; key 4 lights slot 9.
    auto fromStore = BuildOnOffMapFromColours(DeviceModel::K61SE, {lit, dark});
    EXPECT_EQ(NonZeroBytes(fromStore), (ByteMap{{9, 0xFF}}));

    const std::vector<KeyLight> view = {{4, 0}, {41, 0x0000FF}, {58, 0xFFFFFF}};
    // On this model Esc is slot 0 and F1 slot 12; key 4 with colour 0 stays dark.
    auto fromView = BuildOnOffMapFromView(DeviceModel::K87SingleLight, view);
    EXPECT_EQ(NonZeroBytes(fromView), (ByteMap{{0, 0xFF}, {12, 0xFF}}));

    // On the 61-key boards Esc is slot 1 and F1 has no slot: it must not light slot 0. Bits
    // above the colour do not count as lit.
    const std::vector<KeyLight> se = {{41, 0x000100}, {58, 0xFF}, {20, 0xFF000000}};
    // Only the low 24 bits are tested, so 0xFF000000 leaves key 20 dark.
    EXPECT_EQ(NonZeroBytes(BuildOnOffMapFromView(DeviceModel::K61SE, se)), (ByteMap{{1, 0xFF}}));
}

// A profile change is 0x03 followed by 0x08; a one-byte report is rejected before the second byte
// is read.
TEST(LongInput, ProfileChangeReport) {
    const std::vector<std::uint8_t> change = {0x03, 0x08, 0, 0};
    const std::vector<std::uint8_t> other = {0x03, 0x07, 0, 0};
    const std::vector<std::uint8_t> shortOne = {0x03};
    EXPECT_TRUE(IsProfileChangeInput(change));
    EXPECT_FALSE(IsProfileChangeInput(other));
    EXPECT_FALSE(IsProfileChangeInput(shortOne));
}

}  // namespace
}  // namespace vekora
