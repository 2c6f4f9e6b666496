/*
 * Checks the per-model catalogue: TraitsOf gives each model code its report family, reset family,
 * profile count, lighting family and related flags, while separate lookups give the user guide
 * path, device-list entry, description and open code. It also checks the mapping from device-list
 * entries back to models, the form of open codes, which model is chosen at startup from a scanned
 * and a stored value, and how colour variants are normalised.
 */
#include "app/device/ModelCatalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "app/device/ModelTraits.h"

namespace vekora {
namespace {

using enum KeyboardFamily;

struct TraitsCase {
    int code;
    KeyboardFamily family;
    KeyboardFamily resetFamily;
    bool shortColourArea;
    int profiles;
    LightingFamily lighting;
    const char* guide;
    int listEntry;  // -1: none
};

class Traits : public ::testing::TestWithParam<TraitsCase> {};

TEST_P(Traits, LooksUpEveryPerModelFact) {
    const TraitsCase& c = GetParam();
    const DeviceModel m = DeviceModelFromCode(c.code);
    const ModelTraits& t = TraitsOf(m);
    EXPECT_EQ(t.model, m);
    EXPECT_EQ(t.family, c.family);
    EXPECT_EQ(t.resetFamily, c.resetFamily);
    EXPECT_EQ(t.shortColourArea, c.shortColourArea);
    EXPECT_EQ(t.profileCount, c.profiles);
    // Only the keyboards that offer Profile E refuse lighting edits in it.
    EXPECT_EQ(t.lightingReadOnlyInProfileE, c.profiles == 5);
    EXPECT_EQ(t.lighting, c.lighting);
    EXPECT_EQ(UserGuidePath(m), c.guide);
    // value_or(-1) lets a model without a list entry compare with the -1 in the table.
    EXPECT_EQ(DeviceListEntryOf(m).value_or(-1), c.listEntry);
    EXPECT_EQ(KeyboardDescription(m).empty(), m == DeviceModel::None);
    EXPECT_EQ(OpenCode(m).empty(), c.family != DeviceLibrary);
}

constexpr auto kGen = LightingFamily::General;
constexpr auto kSingle = LightingFamily::SingleColour;
constexpr auto kRgb = LightingFamily::Rgb;

// Only codes 7 and 8 have five profiles, so only they are read-only in Profile E; code 100 has no
// family yet takes list entry 2.
INSTANTIATE_TEST_SUITE_P(
    AllCodes, Traits,
    ::testing::Values(
        TraitsCase{1, ShortReports, ShortReports, true, 4, kGen, "doc/Vekora 61k User guide.pdf",
                   0},
        // Codes 2 and 3 have no keyboard behind them: nothing is sent, no guide opens.
        TraitsCase{2, None, None, false, 4, kGen, "", -1},
        TraitsCase{3, None, None, false, 4, kGen, "", -1},
        TraitsCase{5, ShortReports, ShortReports, true, 4, kGen, "doc/Vekora 68k User guide.pdf",
                   -1},
        // Code 6 takes the short reports but is reset like the long-report keyboards.
        TraitsCase{6, ShortReports, LongReports, false, 4, kGen, "", 0},
        TraitsCase{7, LongReports, LongReports, false, 5, kSingle,
                   "doc/Vekora 61sek User guide.pdf", 0},
        // Code 8 shares the 61 SE guide.
        TraitsCase{8, LongReports, LongReports, false, 5, kSingle,
                   "doc/Vekora 61sek User guide.pdf", 0},
        TraitsCase{9, DeviceLibrary, DeviceLibrary, false, 4, kRgb, "doc/Vekora k87 User guide.pdf",
                   1},
        TraitsCase{10, DeviceLibrary, DeviceLibrary, false, 4, kRgb,
                   "doc/Vekora k98 User guide.pdf", 2},
        TraitsCase{100, None, None, false, 4, LightingFamily::None, "", 2},
        TraitsCase{0, None, None, false, 4, LightingFamily::None, "", -1},
        TraitsCase{4, None, None, false, 4, LightingFamily::None, "", -1}),
    [](const auto& info) { return "code" + std::to_string(info.param.code); });

TEST(ModelCatalogue, DeviceListPicksMapBackToTheirModels) {
    EXPECT_EQ(ModelOfDeviceListEntry(0), DeviceModel::K61SE);
    EXPECT_EQ(ModelOfDeviceListEntry(1), DeviceModel::K87Rgb);
    EXPECT_EQ(ModelOfDeviceListEntry(2), DeviceModel::K98Rgb);
    EXPECT_EQ(ModelOfDeviceListEntry(3), DeviceModel::None);
    EXPECT_EQ(ModelOfDeviceListEntry(-1), DeviceModel::None);
    // Only the entry-to-model-to-entry direction can round-trip, since codes 1, 6, 7 and 8 all
    // take entry 0 and codes 10 and 100 both take entry 2.
    for (int entry = 0; entry < kDeviceListEntryCount; ++entry)
        EXPECT_EQ(DeviceListEntryOf(ModelOfDeviceListEntry(entry)), entry);
}

TEST(ModelCatalogue, OpenCodesAreThirtyLowerCaseHexDigitsForTheLibraryModelsOnly) {
    for (DeviceModel m : kAllDeviceModels) {
        const std::wstring_view code = OpenCode(m);
        if (TraitsOf(m).family != KeyboardFamily::DeviceLibrary) {
            EXPECT_TRUE(code.empty()) << DeviceModelName(m);
            continue;
        }
        ASSERT_EQ(code.size(), kOpenCodeLength) << DeviceModelName(m);
        // Each character must be 0 to 9 or a to f, so an upper-case hex digit fails.
        for (wchar_t c : code)
            EXPECT_TRUE((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f')) << DeviceModelName(m);
    }
    EXPECT_NE(OpenCode(DeviceModel::K87Rgb), OpenCode(DeviceModel::K98Rgb));
}

struct StartupCase {
    const char* name;
    DeviceModel scanned;
    int stored;
    DeviceModel expected;
};

class Startup : public ::testing::TestWithParam<StartupCase> {};

// StartupModel keeps any scanned model, even K64, which a stored value cannot select; otherwise it
// takes the stored code if that names a model allowed at startup, and falls back to K61 for 0,
// unknown, negative and excluded codes.
TEST_P(Startup, FallsBackToTheStoredModelThenK61) {
    EXPECT_EQ(StartupModel(GetParam().scanned, GetParam().stored), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Startup,
    ::testing::Values(
        StartupCase{"ScannedWins", DeviceModel::K87Rgb, 10, DeviceModel::K87Rgb},
        StartupCase{"StoredWhenNoneScanned", DeviceModel::None, 8, DeviceModel::K87SingleLight},
        StartupCase{"MissingBecomesK61", DeviceModel::None, 0, DeviceModel::K61},
        StartupCase{"UnknownStoredBecomesK61", DeviceModel::None, 4, DeviceModel::K61},
        StartupCase{"NegativeStoredBecomesK61", DeviceModel::None, -3, DeviceModel::K61},
        StartupCase{"StoredCnc61WithoutDatabaseBecomesK61", DeviceModel::None, 2, DeviceModel::K61},
        StartupCase{"StoredK64WithoutDatabaseBecomesK61", DeviceModel::None, 3, DeviceModel::K61},
        StartupCase{"StoredNewModelBecomesK61", DeviceModel::None, 100, DeviceModel::K61},
        StartupCase{"ScannedModelWithoutDatabaseStays", DeviceModel::K64, 9, DeviceModel::K64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelCatalogue, ColourVariantOfZeroOrLessBecomesWhite) {
    // Zero and negative values become 1; positive values pass through unchanged.
    EXPECT_EQ(NormalizedColorVariant(0), 1);
    EXPECT_EQ(NormalizedColorVariant(-5), 1);
    EXPECT_EQ(NormalizedColorVariant(1), 1);
    EXPECT_EQ(NormalizedColorVariant(3), 3);
    // Values beyond the four colours are kept; the look lookup offers nothing for them.
    EXPECT_EQ(NormalizedColorVariant(7), 7);
}

}  // namespace
}  // namespace vekora
