// ModelTraits: the one table of what differs between keyboard models, one row per model code.
//
// Everything that asks "how is this model driven", "how many profiles does it offer", "where
// are its settings kept" or "which lighting list does it show" reads this table: the device
// flows pick their family object from `family`, the features take the profile count and the
// custom-layout effect value from it, the settings and the database take their names from it,
// and the simulator presents a keyboard of the model's family. Adding a model means adding a
// row here (and its key tables and layout).
#pragma once

#include <string_view>

#include "app/device/DeviceModel.h"

namespace vekora {

// How the program reaches a keyboard of the model.
enum class KeyboardFamily {
    None,           // no keyboard behind the code (placeholders); nothing is sent
    ShortReports,   // 65-byte reports built by the program (models 1, 5, 6)
    LongReports,    // 520-byte reports built by the program (models 7, 8)
    DeviceLibrary,  // the device library, libTarnexio.so (models 9, 10)
};

std::string_view KeyboardFamilyName(KeyboardFamily family);  // "short reports", ...

// Which list of built-in lighting effects the model offers (None: no list at all).
enum class LightingFamily { None, General, SingleColour, Rgb };

struct ModelTraits {
    DeviceModel model = DeviceModel::None;
    std::string_view name;         // "K61", "K87Rgb", ...; empty for unknown codes
    std::string_view description;  // "61 keys, RGB"
    KeyboardFamily family = KeyboardFamily::None;
    // The family whose reset sequences the model takes: model 6 is reset with the long
    // family's sequence although its other settings go the short way.
    KeyboardFamily resetFamily = KeyboardFamily::None;
    // Per-key colours through the short family's colour area (user lights, live preview,
    // music frames).
    bool shortColourArea = false;
    // Profiles the model offers: 5 where "Profile E" exists, else 4.
    int profileCount = 4;
    // Lighting edits (user lights, colours, slots) are refused in profile 5.
    bool lightingReadOnlyInProfileE = false;
    LightingFamily lighting = LightingFamily::None;
    // The effect value the uploads expect while a per-key colour layout is shown.
    int customLayoutEffect = 0;
    std::string_view databaseStem;    // "vekora61k": the database file name
    std::string_view profileSetting;  // "Vekora61": the settings value of the current profile
    std::string_view colourSetting;   // "Vekora61kColorMode": the case colour variant
    std::string_view userGuide;       // relative to the program folder; empty for none
    int deviceListEntry = -1;         // entry 0..2 of the window's device list; -1 for none
    // Handed unchanged to the device library when it opens the keyboard (30 hex digits; ours,
    // consumed only by libTarnexio.so to tell the 87- from the 98-key keyboard).
    std::wstring_view openCode;
};

// The row of a model; a row with family None and empty names for unknown codes.
const ModelTraits& TraitsOf(DeviceModel model);

// Profiles are numbered 1..5 ("Profile A".."Profile E") on every model; the program keeps all
// five, the model offers `profileCount` of them in its menus and files.
inline constexpr int kProfileCount = 5;
// The profile that refuses key edits on every model ("Profile E").
inline constexpr int kReadOnlyProfile = 5;

constexpr bool IsValidProfile(int profile) {
    return profile >= 1 && profile <= kProfileCount;
}

// True when the model offers `profile` (Profile E only where it exists).
bool ModelOffersProfile(DeviceModel model, int profile);

}  // namespace vekora
