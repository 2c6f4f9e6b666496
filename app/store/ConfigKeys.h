// The names of the per-profile configuration values ("t_configdata" keys) that the program
// reads and writes. They are part of the database format: a file written by one version is
// read by the next under these names.
#pragma once

#include <string_view>

namespace vekora {

// The profile's light mode: a built-in effect id, or the custom-layout value.
inline constexpr std::string_view kLightModeKey = "lightmode";
// Stored under profile k: the user light saved into the keyboard's custom slot k.
inline constexpr std::string_view kUserLightKey = "userlight";
// The three game-mode locks of the profile ("1" when on).
inline constexpr std::string_view kDisableWinKey = "disable_win";
inline constexpr std::string_view kDisableAltTabKey = "disable_alttab";
inline constexpr std::string_view kDisableAltF4Key = "disable_altf4";

}  // namespace vekora
