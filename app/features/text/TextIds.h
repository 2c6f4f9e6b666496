// The numbered interface texts the program's logic shows or builds on, by name. The wording of
// each id in both languages is LocalTextTable.cpp; the menus and pages name the ids of their
// own labels where they build them.
#pragma once

#include <functional>
#include <string>

#include "app/features/text/LocalText.h"

namespace vekora {

// Messages.
inline constexpr int kDeviceConnectedTextId = 500;     // "Device connected!"
inline constexpr int kDeviceNotConnectedTextId = 501;  // "Device not connected!"
inline constexpr int kConnectDeviceTextId = 502;       // "Please connect the device!"
inline constexpr int kResetSuccessfulTextId = 503;     // "Reset Successful!"
inline constexpr int kSetSuccessfulTextId = 505;       // "Set Successful!"
inline constexpr int kNotModifiableTextId = 510;       // "This mode does not support modification!"
inline constexpr int kKeepOneLightTextId = 800;        // "Need to keep a light effect"
inline constexpr int kMacroNameEmptyTextId = 378;  // "Macro name cannot be empty, please enter!"
// Ours: a change was stored but no keyboard was there to receive it.
inline constexpr int kSavedNotSentTextId = 1120;
// Ours: a change could not be stored (read-only folder, full disk, damaged database).
inline constexpr int kNotSavedTextId = 1121;

// Titles and names.
inline constexpr int kProfileTitleFirstTextId = 31;     // "Profile A"; +1 per profile
inline constexpr int kLightNameTextId = 575;            // "Light", numbered user lights
inline constexpr int kFirstUserLightTextId = 572;       // "User Light 1"
inline constexpr int kUserLightsTextId = 571;           // "User Lights", the light export's folder
inline constexpr int kChooseProfileFolderTextId = 152;  // folder dialog title, profile export

// Looks up a localised text by id in the language current at the moment of the call. The
// program passes CurrentLanguageTexts(); tests pass a table of their own.
using TextLookup = std::function<std::wstring(int textId)>;

inline TextLookup CurrentLanguageTexts() {
    return [](int textId) { return GetLocalText(textId); };
}

}  // namespace vekora
