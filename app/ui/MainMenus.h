// The main window's own popup menus: profile (button 47), language (33), system (46) and the
// tray icon's menu. Each opens at once, shown, and posts (message, 2, entry id) to the main
// window when an entry is chosen. The caller keeps the menu object until the next one opens
// (the toolkit leaves deleting a closed menu to the application).
//
// Points and button rectangles are screen coordinates.
#pragma once

#include <memory>

#include "app/device/DeviceModel.h"
#include "vkui/controls/MenuWnd.h"
#include "vkui/core/MDialog.h"

namespace vekora {

// Entries "Profile A".."Profile D", and "Profile E" on the models that have it (7 and 8).
std::unique_ptr<VKUI::MenuWnd> OpenProfileMenu(VKUI::MDialog& owner, VKUI::CRect button,
                                               DeviceModel model);
// "简体中文" (2052) and "English" (1033).
std::unique_ptr<VKUI::MenuWnd> OpenLanguageMenu(VKUI::MDialog& owner, VKUI::CRect button);
// Import Profile (101), Export Profile (102), Reset Current (103), Reset All (105).
std::unique_ptr<VKUI::MenuWnd> OpenSystemMenu(VKUI::MDialog& owner, VKUI::CRect button,
                                              int language);
// The tray icon's one entry, "Exit" (100), at the pointer.
std::unique_ptr<VKUI::MenuWnd> OpenTrayMenu(VKUI::MDialog& owner, VKUI::CPoint at);

// How many profiles the model's profile menu offers.
int ProfileMenuEntries(DeviceModel model);

}  // namespace vekora
