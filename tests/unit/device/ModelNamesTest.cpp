/*
 * Checks the three per-model strings looked up for a DeviceModel built from a numeric code: the
 * database stem, the profile setting name and the colour setting name. All three are compared in
 * one case. Codes with no model entry (0, 4 and 100) must give an empty string from every lookup.
 */
#include "app/device/ModelNames.h"

#include <gtest/gtest.h>

#include <string>

namespace vekora {
namespace {

struct NamesCase {
    int code;
    const char* stem;
    const char* profile;
    const char* colour;
};

class ModelNames : public ::testing::TestWithParam<NamesCase> {};

// An empty expected string means the lookup must return an empty name, not a fallback. This lets
// models 2 and 3 check that only their colour name is non-empty.
TEST_P(ModelNames, LooksUpEveryPerModelName) {
    const NamesCase& c = GetParam();
    const DeviceModel m = DeviceModelFromCode(c.code);
    EXPECT_EQ(DatabaseStem(m), c.stem);
    EXPECT_EQ(ProfileSettingName(m), c.profile);
    EXPECT_EQ(ColourSettingName(m), c.colour);
}

INSTANTIATE_TEST_SUITE_P(
    AllCodes, ModelNames,
    ::testing::Values(
        NamesCase{1, "vekora61k", "Vekora61", "Vekora61kColorMode"},
        // Models 2 and 3 keep only a case colour.
        NamesCase{2, "", "", "VekoraCNC61kColorMode"}, NamesCase{3, "", "", "Vekora64kColorMode"},
        NamesCase{5, "vekora68k", "Vekora68", "Vekora68kColorMode"},
        NamesCase{6, "vekora61k_singlelight", "Vekora61SingleLight", "Vekora61kSingleLightMode"},
        NamesCase{7, "vekora61k_singlelight", "Vekora61SingleLight", "Vekora61kSingleLightMode"},
        NamesCase{8, "vekora87k_singlelight", "Vekora87SingleLight", "Vekora87kSingleLightMode"},
        NamesCase{9, "vekora87k_rgb", "Vekora87RGBLight", "Vekora87kRGBLightMode"},
        NamesCase{10, "vekora98k_rgb", "Vekora98RGBLight", "Vekora98kRGBLightMode"},
        NamesCase{100, "", "", ""}, NamesCase{0, "", "", ""}, NamesCase{4, "", "", ""}),
    [](const ::testing::TestParamInfo<NamesCase>& info) {
        // Names each instance after its code, such as code7, so that codes 6 and 7, which expect
        // identical strings, stay apart in the test output.
        return "code" + std::to_string(info.param.code);
    });

}  // namespace
}  // namespace vekora
