/*
 * Manages the key function menu's windows. Open builds the first level at the pointer from a table
 * of entries. OnHover opens the submenu or the popup of the hovered entry, and Close removes the
 * upper levels. Each window is held in a unique_ptr, so resetting the pointer destroys the window.
 * The first-level entry ids, as fixed constants, decide which entries get a submenu from the
 * command tables and which are passed to the popup factory.
 */
#include "app/ui/pages/KeyMenus.h"

#include "app/features/keys/KeyCommands.h"
#include "app/features/text/LocalText.h"
#include "app/ui/MainControls.h"
#include "vkui/controls/VekoraMenuWnd.h"
#include "vkui/core/MDialog.h"

namespace vekora {

namespace {

// The key page's first-level entries in menu order. kDefaultEntry has id 0, the same value
// hovered_ holds when nothing is hovered.
constexpr KeyMenuEntry kKeyPageEntries[] = {
    {kSystemCommandsEntry, kSystemCommandsTextId},
    {kMultimediaEntry, kMultimediaTextId},
    {kMacroEntry, kMacroTextId},
    {kMouseEntry, kMouseFunctionTextId},
    {kKeyCommandsEntry, kKeyCommandsTextId},
    {kFnEntry, kSetAsFnTextId},
    {kDisableEntry, kDisableTextId},
    {kDefaultEntry, kDefaultTextId},
};

constexpr int kMenuWidth = 180;
constexpr int kMenuBorder = 20;
constexpr int kBackMode = 1;
// Submenus and popups open this far right of the hovered entry's top-right corner.
constexpr int kCascadeOffset = 12;

std::unique_ptr<VKUI::VekoraMenuWnd> MakeMenu(VKUI::MDialog& owner, VKUI::CPoint at,
                                              unsigned message) {
    // When Create fails, the menu object is dropped here and null is returned, so callers check
    // the pointer before they add entries.
    auto menu = std::make_unique<VKUI::VekoraMenuWnd>(&owner);
    if (!menu->Create(owner.GetSafeHwnd(), at, message, L"img_menubkg_keyfunc.png", kMenuBorder,
                      kMenuWidth, kBackMode))
        return nullptr;
    menu->SetRowHoverImage(L"img_menu_rowhover.png", 1);
    return menu;
}

void Add(VKUI::VekoraMenuWnd& menu, unsigned id, int textId) {
    menu.AddMenu(GetLocalText(textId).c_str(), id, -1);
}

}  // namespace

std::span<const KeyMenuEntry> KeyPageMenuEntries() {
    return kKeyPageEntries;
}

KeyMenus::KeyMenus(VKUI::MDialog& owner, PopupFactory popups)
    : owner_(owner), popups_(std::move(popups)) {}

KeyMenus::~KeyMenus() {
    Close(true);
}

bool KeyMenus::IsOpen() const {
    return first_ || sub_ || popup_;
}

void KeyMenus::Open(int keyCode, VKUI::CPoint screen, std::span<const KeyMenuEntry> entries) {
    // The key is recorded even if the menu cannot be created, so MenuKey returns the last key a
    // menu was opened for.
    Close(true);
    menuKey_ = keyCode;
    first_ = MakeMenu(owner_, screen, msg::kKeyMenu);
    if (!first_)
        return;
    for (const KeyMenuEntry& entry : entries)
        Add(*first_, entry.id, entry.textId);
    first_->ShowWindow(VKUI::SW_SHOW);
    first_->UpdateWindow();
}

void KeyMenus::OnHover(unsigned entry) {
    // Repeated hovers over the same entry are ignored, so its submenu or popup is not rebuilt.
    // hoveredSet_ tells entry 0 ("Default") apart from no hovered entry.
    if (!first_ || (hoveredSet_ && hovered_ == entry))
        return;
    Close(false);
    hovered_ = entry;
    hoveredSet_ = true;
    VKUI::CPoint at = first_->GetItemScreenPoint(entry);
    // An entry whose top-right corner is at (500, 300) opens its child at (512, 300).
    at.x += kCascadeOffset;
    switch (entry) {
        case kSystemCommandsEntry:
        case kMultimediaEntry:
        case kMouseEntry:
            OpenSubmenu(entry, at);
            break;
        default:
            // Without a factory, only the three submenu entries open anything. A null result
            // leaves popup_ empty.
            if (popups_)
                popup_ = popups_(entry, at);
            break;
    }
}

void KeyMenus::OpenSubmenu(unsigned entry, VKUI::CPoint at) {
    sub_ = MakeMenu(owner_, at, msg::kKeySubmenu);
    if (!sub_)
        return;
    switch (entry) {
        case kSystemCommandsEntry:
            // The submenu item ids are the command, button or multimedia values themselves, so the
            // click message carries the command directly.
            for (const SystemCommandInfo& c : SystemCommands())
                Add(*sub_, static_cast<unsigned>(c.command), c.textId);
            break;
        case kMultimediaEntry:
            for (const MultimediaCommandInfo& c : MultimediaCommands())
                Add(*sub_, static_cast<unsigned>(c.command), c.textId);
            break;
        case kMouseEntry:
            for (const MouseButtonInfo& c : MouseButtons())
                Add(*sub_, static_cast<unsigned>(c.button), c.textId);
            break;
        default:
            break;
    }
    sub_->ShowWindow(VKUI::SW_SHOW);
    sub_->UpdateWindow();
}

void KeyMenus::Close(bool firstLevel) {
    // The popup and the submenu are reset before the first level, so the windows that cascade from
    // it are destroyed before it. menuKey_ is kept.
    hovered_ = 0;
    hoveredSet_ = false;
    popup_.reset();
    sub_.reset();
    if (firstLevel)
        first_.reset();
}

}  // namespace vekora
