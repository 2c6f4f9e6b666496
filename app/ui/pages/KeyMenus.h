// KeyMenus: the key function menu of the main window and whatever it opens beside itself.
//
// What it owns: at most one first-level menu, one submenu and one popup (the macro chooser,
// the key capture dialog, or the lighting page's colour picker), and the two values the menus
// work on: the menu key (the key code whose menu was opened; it stays set until the next menu
// opens) and the hovered first-level entry.
//
// Rules it keeps:
//   - Opening a menu closes whatever key menus were open; the first level is created at the
//     pointer and posts 1624 to the owner window (code 2 click, 11 hover).
//   - A hover on a first-level entry that is not the hovered one closes the submenu and the
//     popup (the first level stays) and opens what that entry opens: 600, 601 and 603 their
//     submenus (posting 1625), other entries whatever the popup factory makes of them (the
//     key page: 602 the macro chooser, 604 the key capture dialog), or nothing. Moving from
//     "Multimedia" to "Mouse Function" therefore replaces one submenu with the other, and
//     moving onto "Disable" closes it.
//   - Submenus and popups open at the hovered entry's top-right corner moved 12 pixels right.
//   - Close(false) closes the submenu and the popup, Close(true) the first level too, and
//     forgets the hovered entry either way.
//
// Objects are deleted here after their windows; nothing is deleted from inside its own
// message handling, because the menus and popups only ever post to the owner window.
//
// Threads: UI thread only. Coordinates: screen coordinates (points where menus open).
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "vkui/platform/Types.h"

namespace VKUI {
class MDialog;
class MWindow;
class VekoraMenuWnd;
}  // namespace VKUI

namespace vekora {

// One first-level entry: its id (what it posts) and its text.
struct KeyMenuEntry {
    unsigned id;
    int textId;
};

// The first-level entries of the key page, in menu order.
std::span<const KeyMenuEntry> KeyPageMenuEntries();

// The first-level entry ids that have submenus.
inline constexpr unsigned kSystemCommandsEntry = 600;
inline constexpr unsigned kMultimediaEntry = 601;
inline constexpr unsigned kMacroEntry = 602;
inline constexpr unsigned kMouseEntry = 603;
inline constexpr unsigned kKeyCommandsEntry = 604;
inline constexpr unsigned kColourPickerEntry = 605;
inline constexpr unsigned kFnEntry = 606;
inline constexpr unsigned kDisableEntry = 607;
inline constexpr unsigned kDefaultEntry = 0;

class KeyMenus {
public:
    // Makes the popup of a first-level entry (shown, at `at` in screen coordinates), or null
    // for entries that open nothing.
    using PopupFactory =
        std::function<std::unique_ptr<VKUI::MWindow>(unsigned entry, VKUI::CPoint at)>;

    KeyMenus(VKUI::MDialog& owner, PopupFactory popups);
    ~KeyMenus();
    KeyMenus(const KeyMenus&) = delete;
    KeyMenus& operator=(const KeyMenus&) = delete;

    // Closes every key menu and opens the first level for `keyCode` at `screen`.
    void Open(int keyCode, VKUI::CPoint screen, std::span<const KeyMenuEntry> entries);
    // A first-level hover (1624 with code 11).
    void OnHover(unsigned entry);
    // Closes the submenu and popup; the first level too when `firstLevel`.
    void Close(bool firstLevel);

    bool IsOpen() const;
    int MenuKey() const { return menuKey_; }
    unsigned Hovered() const { return hovered_; }
    VKUI::VekoraMenuWnd* FirstLevel() const { return first_.get(); }
    VKUI::VekoraMenuWnd* Submenu() const { return sub_.get(); }
    VKUI::MWindow* Popup() const { return popup_.get(); }

private:
    void OpenSubmenu(unsigned entry, VKUI::CPoint at);

    VKUI::MDialog& owner_;
    PopupFactory popups_;
    std::unique_ptr<VKUI::VekoraMenuWnd> first_;
    std::unique_ptr<VKUI::VekoraMenuWnd> sub_;
    std::unique_ptr<VKUI::MWindow> popup_;
    int menuKey_ = 0;
    unsigned hovered_ = 0;
    bool hoveredSet_ = false;
};

}  // namespace vekora
