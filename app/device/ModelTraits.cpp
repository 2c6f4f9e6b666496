/*
 * Holds the constant per-model table and answers lookups on it. TraitsOf scans the rows for a
 * matching model code and falls back to a default-constructed row. The profile check reads its
 * limit from that result, and the family name helper maps each family to a fixed label. Rows are
 * matched by their model field, not by their position, so their order does not affect lookup; a
 * code listed twice would resolve to its first row.
 */
#include "app/device/ModelTraits.h"

#include <array>

namespace vekora {
namespace {

using enum KeyboardFamily;

// The open codes: "vekora-k87-rgb" / "vekora-k98-rgb" followed by a byte 01 / 02, in hex.
constexpr std::wstring_view kOpenCodeK87Rgb = L"76656b6f72612d6b38372d72676201";
constexpr std::wstring_view kOpenCodeK98Rgb = L"76656b6f72612d6b39382d72676202";

// Models 6 and 7 share one database and one profile value: they are the same keyboard body.
// Model 6 has no guide of its own; model 8 shares the 61 SE guide (both are long-family
// keyboards).
constexpr std::array<ModelTraits, 10> kRows = {{
    {DeviceModel::K61,
     "K61",
     "61 keys, RGB",
     ShortReports,
     ShortReports,
     true,
     4,
     false,
     LightingFamily::General,
     128,
     "vekora61k",
     "Vekora61",
     "Vekora61kColorMode",
     "doc/Vekora 61k User guide.pdf",
     0,
     {}},
    {DeviceModel::K61Cnc,
     "K61Cnc",
     "61 keys, CNC case",
     None,
     None,
     false,
     4,
     false,
     LightingFamily::General,
     128,
     "",
     "",
     "VekoraCNC61kColorMode",
     "",
     -1,
     {}},
    {DeviceModel::K64,
     "K64",
     "64 keys",
     None,
     None,
     false,
     4,
     false,
     LightingFamily::General,
     128,
     "",
     "",
     "Vekora64kColorMode",
     "",
     -1,
     {}},
    {DeviceModel::K68,
     "K68",
     "68 keys",
     ShortReports,
     ShortReports,
     true,
     4,
     false,
     LightingFamily::General,
     128,
     "vekora68k",
     "Vekora68",
     "Vekora68kColorMode",
     "doc/Vekora 68k User guide.pdf",
     -1,
     {}},
    {DeviceModel::K61SingleLight,
     "K61SingleLight",
     "61 keys, single colour",
     ShortReports,
     LongReports,
     false,
     4,
     false,
     LightingFamily::General,
     128,
     "vekora61k_singlelight",
     "Vekora61SingleLight",
     "Vekora61kSingleLightMode",
     "",
     0,
     {}},
    {DeviceModel::K61SE,
     "K61SE",
     "61 keys, single colour (SE)",
     LongReports,
     LongReports,
     false,
     5,
     true,
     LightingFamily::SingleColour,
     32,
     "vekora61k_singlelight",
     "Vekora61SingleLight",
     "Vekora61kSingleLightMode",
     "doc/Vekora 61sek User guide.pdf",
     0,
     {}},
    {DeviceModel::K87SingleLight,
     "K87SingleLight",
     "87 keys, single colour",
     LongReports,
     LongReports,
     false,
     5,
     true,
     LightingFamily::SingleColour,
     32,
     "vekora87k_singlelight",
     "Vekora87SingleLight",
     "Vekora87kSingleLightMode",
     "doc/Vekora 61sek User guide.pdf",
     0,
     {}},
    {DeviceModel::K87Rgb, "K87Rgb", "87 keys, RGB", DeviceLibrary, DeviceLibrary, false, 4, false,
     LightingFamily::Rgb, 1, "vekora87k_rgb", "Vekora87RGBLight", "Vekora87kRGBLightMode",
     "doc/Vekora k87 User guide.pdf", 1, kOpenCodeK87Rgb},
    {DeviceModel::K98Rgb, "K98Rgb", "98 keys, RGB", DeviceLibrary, DeviceLibrary, false, 4, false,
     LightingFamily::Rgb, 1, "vekora98k_rgb", "Vekora98RGBLight", "Vekora98kRGBLightMode",
     "doc/Vekora k98 User guide.pdf", 2, kOpenCodeK98Rgb},
    {DeviceModel::NewModel,
     "NewModel",
     "placeholder picture only",
     None,
     None,
     false,
     4,
     false,
     LightingFamily::None,
     0,
     "",
     "",
     "",
     "",
     2,
     {}},
}};

// This fallback row has every field at the struct's defaults: model None, family None, empty names
// and guide, device list entry -1 and a profile count of 4.
constexpr ModelTraits kUnknown{};

}  // namespace

// The result is a reference into namespace-scope constexpr storage, so callers may keep it for the
// life of the program.
const ModelTraits& TraitsOf(DeviceModel model) {
    // Comparing each row's model field, instead of indexing by the enum value, keeps this
    // independent of how DeviceModel is numbered.
    for (const ModelTraits& row : kRows) {
        if (row.model == model) {
            return row;
        }
    }
    // Any code without a row, including DeviceModel::None, ends here.
    return kUnknown;
}

// This checks against the model's own count, not kProfileCount. Profile 5 passes for K61SE (count
// 5) but fails for K61 (count 4), and 0 or negatives always fail. An unknown code takes the
// fallback row's count of 4, so profiles 1..4 pass for it.
bool ModelOffersProfile(DeviceModel model, int profile) {
    return profile >= 1 && profile <= TraitsOf(model).profileCount;
}

// None and any value outside the four enumerators leave the switch and get "none" from the return
// after it.
std::string_view KeyboardFamilyName(KeyboardFamily family) {
    switch (family) {
        case ShortReports:
            return "short reports";
        case LongReports:
            return "long reports";
        case DeviceLibrary:
            return "device library";
        case None:
            break;
    }
    return "none";
}

}  // namespace vekora
