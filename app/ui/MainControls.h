// The main window's own controls (everything outside the pages' right-hand panels), as data,
// in creation order, and the ids the hub handles. The pages list their own panels.
#pragma once

#include <span>

#include "app/ui/ControlRow.h"

namespace vekora {

namespace ctl {
inline constexpr unsigned kBackground = 30;
inline constexpr unsigned kClose = 31;
inline constexpr unsigned kMinimise = 32;
inline constexpr unsigned kLanguage = 33;
inline constexpr unsigned kNotify = 34;
inline constexpr unsigned kUsb = 35;
inline constexpr unsigned kBattery = 37;
inline constexpr unsigned kUserGuide = 38;
inline constexpr unsigned kLeftColumn = 39;
inline constexpr unsigned kTopLine = 40;
inline constexpr unsigned kLogo = 41;
inline constexpr unsigned kDeviceList = 42;
inline constexpr unsigned kWebSite = 43;
inline constexpr unsigned kSocialPage = 44;
inline constexpr unsigned kForum = 45;
inline constexpr unsigned kSystemMenu = 46;
inline constexpr unsigned kProfile = 47;
inline constexpr unsigned kBodyColour = 48;
inline constexpr unsigned kKeyboard = 49;
inline constexpr unsigned kKeyTab = 50;
inline constexpr unsigned kLightTab = 51;
inline constexpr unsigned kFunctionTab = 52;
inline constexpr unsigned kMusicTab = 54;
}  // namespace ctl

// Private messages posted to the main window (wParam 2 = an entry chosen; lParam its id).
namespace msg {
inline constexpr unsigned kTray = 1090;
inline constexpr unsigned kQuit = 1091;  // lParam 610
inline constexpr unsigned kQuitCode = 610;
inline constexpr unsigned kKeyMenu = 1624;
inline constexpr unsigned kKeySubmenu = 1625;
inline constexpr unsigned kColourPicked = 1834;
inline constexpr unsigned kMacroChosen = 1835;
inline constexpr unsigned kKeyCaptured = 1836;
inline constexpr unsigned kLanguageMenu = 7640;
inline constexpr unsigned kProfileMenu = 7641;
inline constexpr unsigned kSystemMenu = 7642;
inline constexpr unsigned kUserLightMenu = 7643;
inline constexpr unsigned kMusicListMenu = 7644;
// Ours: the tray icon's own menu ("Exit" is entry 100), and the tray's activation events.
inline constexpr unsigned kTrayMenu = 1092;
// lParam of kTray: the pointer event on the icon.
inline constexpr long kTrayButtonDown = 513;
inline constexpr long kTrayDoubleClick = 515;
inline constexpr long kTrayRightUp = 517;
}  // namespace msg

// The window's client size.
inline constexpr int kMainWidth = 1160;
inline constexpr int kMainHeight = 720;

std::span<const ControlRow> MainControls();

}  // namespace vekora
