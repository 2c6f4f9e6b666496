/*
 * Checks the short-protocol key-map area, colour area, music frame and colour preview against
 * golden byte maps. Each builder returns a byte array, and NonZeroBytes reduces it to
 * offset-to-value pairs, so a case lists only the bytes it expects to be set and any stray write
 * fails the comparison. Both areas end with 0xAA, 0x55 at bytes 574 and 575, which the
 * parameterised tests add to every expectation; the music frame carries no such marker. Every key
 * occupies four bytes at four times its matrix or light index, so the index, not the key code,
 * picks the offset.
 */
#include "app/device/protocol/ShortAreas.h"

#include <gtest/gtest.h>

#include "ByteMatchers.h"

namespace vekora {
namespace {

using testing::ByteMap;
using testing::NonZeroBytes;

// Builds a profile-1 assignment; value2 defaults to 0 so single-value cases can leave it out.
KeyAssignment Key(int code, int type, int value, int value2 = 0) {
    KeyAssignment a;
    a.profile = 1;
    a.key_code = code;
    a.macro_type = type;
    a.macro_value = value;
    a.macro_value2 = value2;
    return a;
}

// Builds a profile-1, light-1 colour for one key, with the rgb value stored as given.
KeyColour Colour(int code, int rgb) {
    KeyColour c;
    c.profile = 1;
    c.light = 1;
    c.key_code = code;
    c.key_rgb = rgb;
    return c;
}

// One key-map golden case; revision is passed straight to the builder and moves some codes to
// other indexes.
struct KeyMapCase {
    std::string name;
    std::vector<KeyAssignment> assignments;
    bool revision;
    ByteMap expected;  // besides the end marker
};

class ShortKeyMapAreaGolden : public ::testing::TestWithParam<KeyMapCase> {};

// The second builder argument is empty, so only the assignments shape the result.
TEST_P(ShortKeyMapAreaGolden, PlacesEntriesByMatrixIndex) {
    auto area = BuildShortKeyMapArea(GetParam().assignments, {}, GetParam().revision);
    ByteMap expected = GetParam().expected;
    // The marker is added here so that no case, not even the empty one, has to repeat it.
    expected[574] = 0xAA;
    expected[575] = 0x55;
    EXPECT_EQ(NonZeroBytes(area), expected);
}

// Offsets are index times four: letter A (code 4) at index 56 lands at 224, with 2 in its first
// byte for type 604 and the value 5 two bytes later, while type 607 writes 5 then 3. Codes 49 and
// 50 both map to index 67, so the later assignment overwrites the earlier one at 268. Unknown
// codes and type-0 assignments leave the area empty apart from the marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortKeyMapAreaGolden,
    ::testing::Values(
        KeyMapCase{"EmptyProfileIsOnlyTheEndMarker", {}, false, {}},
        KeyMapCase{"LetterAAtIndex56", {Key(4, 604, 5)}, false, {{224, 2}, {226, 5}}},
        KeyMapCase{"EscAtIndex1", {Key(41, 607, 1)}, false, {{4, 5}, {5, 3}}},
        KeyMapCase{"Code191OnlyWithRevision", {Key(191, 607, 1)}, false, {}},
        KeyMapCase{"Code191WithRevisionAt96", {Key(191, 607, 1)}, true, {{384, 5}, {385, 3}}},
        KeyMapCase{"Codes49And50ShareIndex67LaterWins",
                   {Key(49, 604, 5), Key(50, 604, 6)},
                   false,
                   {{268, 2}, {270, 6}}},
        KeyMapCase{"UnknownKeyIsLeftOut", {Key(300, 604, 5)}, false, {}},
        KeyMapCase{"DefaultAssignmentWritesNothing", {Key(4, 0, 0)}, false, {}}),
    [](const auto& info) { return info.param.name; });

// One colour golden case; model and revision together pick each key's light index.
struct ColourCase {
    std::string name;
    DeviceModel model;
    bool revision;
    std::vector<KeyColour> colours;
    ByteMap expected;
};

class ShortColourAreaGolden : public ::testing::TestWithParam<ColourCase> {};

// Each key's slot holds its light index first, then the colour's low, middle and high bytes.
TEST_P(ShortColourAreaGolden, IndexRedGreenBluePerKey) {
    auto area = BuildShortColourArea(GetParam().model, GetParam().revision, GetParam().colours);
    ByteMap expected = GetParam().expected;
    expected[574] = 0xAA;
    expected[575] = 0x55;
    EXPECT_EQ(NonZeroBytes(area), expected);
}

// Esc on the K61 without revision is index 19, so 0x332211 lands as 19, 0x11, 0x22, 0x33 at
// offsets 76 to 79; Fn with revision is index 98, at 392. A zero colour writes nothing, not even
// the index, and the single-light model writes no indexes at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortColourAreaGolden,
    ::testing::Values(ColourCase{"EscOnK61PlainAt19",
                                 DeviceModel::K61,
                                 false,
                                 {Colour(41, 0x332211)},
                                 {{76, 19}, {77, 0x11}, {78, 0x22}, {79, 0x33}}},
                      ColourCase{"FnOnK61RevisionAt98",
                                 DeviceModel::K61,
                                 true,
                                 {Colour(175, 0x0000FF)},
                                 {{392, 98}, {393, 0xFF}}},
                      ColourCase{"GraveOnK68At117",
                                 DeviceModel::K68,
                                 false,
                                 {Colour(53, 0xFF0000)},
                                 {{468, 117}, {471, 0xFF}}},
                      ColourCase{
                          "ColourZeroIsLeftOut", DeviceModel::K61, false, {Colour(4, 0)}, {}},
                      ColourCase{"SingleColourModelHasNoIndexes",
                                 DeviceModel::K61SingleLight,
                                 false,
                                 {Colour(4, 0xFFFFFF)},
                                 {}}),
    [](const auto& info) { return info.param.name; });

TEST(ShortColourArea, EmptyAreaStillEndsWithMarker) {
    EXPECT_EQ(NonZeroBytes(EmptyShortColourArea()), (ByteMap{{574, 0xAA}, {575, 0x55}}));
}

// Unlike the colour area, a black key here still gets its index byte; code 999 has no index and is
// dropped, and no end marker is expected.
TEST(ShortMusicFrame, CarriesViewColoursWithoutEndMarker) {
    const std::vector<KeyLight> keys = {{4, 0x010203}, {41, 0}, {999, 0xFFFFFF}};
    auto frame = BuildShortMusicFrame(DeviceModel::K68, false, keys);
    // A at index 56; Esc (index 19) black still carries its index.
    EXPECT_EQ(NonZeroBytes(frame),
              (ByteMap{{76, 19}, {224, 56}, {225, 0x03}, {226, 0x02}, {227, 0x01}}));
}

TEST(ShortMusicFrame, K61LightIndexFollowsTheRevisionFlag) {
    const std::vector<KeyLight> keys = {{41, 0x332211}, {175, 0x0000FF}, {250, 0xFFFFFF}};
    // Without the flag Esc has light index 19 and Fn 96; code 250 has none.
    EXPECT_EQ(NonZeroBytes(BuildShortMusicFrame(DeviceModel::K61, false, keys)),
              (ByteMap{{76, 19}, {77, 0x11}, {78, 0x22}, {79, 0x33}, {384, 96}, {385, 0xFF}}));
    // With the flag Fn moves to index 98.
    const auto revision = BuildShortMusicFrame(DeviceModel::K61, true, keys);
    // Index 98 starts at 392, and the slot at 384 that Fn used without the flag must now stay
    // empty.
    EXPECT_EQ(revision[392], 98);
    EXPECT_EQ(revision[393], 0xFF);
    EXPECT_EQ(revision[384], 0);
}

// A hand-filled area: index 56 at offset 224 with colour bytes 0x10, 0x20, 0x30, which read back
// low byte first as 0x302010.
TEST(ShortColourPreview, ReadsEachViewKeyFromItsIndex) {
    ShortColourArea area{};
    area[224] = 56;
    area[225] = 0x10;
    area[226] = 0x20;
    area[227] = 0x30;
    const std::vector<int> view = {4, 41, 999};
    auto colours = ColoursFromShortArea(DeviceModel::K61, false, area, view);
    // Code 999 has no index and yields no entry, while Esc is still reported, with colour 0,
    // because its slot is empty; results follow the order of the view.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].keyCode, 4);
    EXPECT_EQ(colours[0].colour, 0x302010u);
    EXPECT_EQ(colours[1].keyCode, 41);
    EXPECT_EQ(colours[1].colour, 0u);
}

}  // namespace
}  // namespace vekora
