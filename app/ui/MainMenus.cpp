/*
 * Builds the main window's popup menus on one shared helper, Open. Open creates a MenuWnd owned by
 * the dialog with 30-pixel rows, the two text colours and the row hover picture, and it returns
 * null if creation fails. Each public function places the menu against its button's screen
 * rectangle, adds entries with the ids that VekoraDlg::OnWindowMessage and SystemActions expect,
 * and shows the menu. The caller owns the returned object.
 */
#include "app/ui/MainMenus.h"

#include "app/features/text/LocalText.h"
#include "app/features/text/TextIds.h"
#include "app/ui/MainControls.h"
#include "vkui/core/MDialog.h"

namespace vekora {

namespace {

constexpr VKUI::ARGB kHoverText = 0xFFFFFFFF;
constexpr VKUI::ARGB kNormalText = 0xFF646464;

std::unique_ptr<VKUI::MenuWnd> Open(VKUI::MDialog& owner, VKUI::CPoint at, unsigned message,
                                    const wchar_t* background, int width) {
    auto menu = std::make_unique<VKUI::MenuWnd>(&owner);
    // On failure the unique_ptr is destroyed here and callers receive null, so no half-built menu
    // is shown.
    if (!menu->Create(owner.GetSafeHwnd(), at, message, background, 30, width, 1))
        return nullptr;
    menu->SetTextColor(kHoverText, kNormalText);
    menu->SetRowHoverImage(L"img_menu_rowhover.png", 1);
    return menu;
}

}  // namespace

int ProfileMenuEntries(DeviceModel model) {
    // K61SE and K87SingleLight offer five profiles and every other model four.
    return model == DeviceModel::K61SE || model == DeviceModel::K87SingleLight ? 5 : 4;
}

std::unique_ptr<VKUI::MenuWnd> OpenProfileMenu(VKUI::MDialog& owner, VKUI::CRect button,
                                               DeviceModel model) {
    auto menu = Open(owner, VKUI::CPoint(button.left, button.bottom), msg::kProfileMenu,
                     L"img_menu_bkg.png", 155);
    if (!menu)
        return nullptr;
    // Profile n uses text id kProfileTitleFirstTextId + n - 1 and entry id n. Entry ids therefore
    // run 1..4 or 1..5, which is the range VekoraDlg accepts for kProfileMenu.
    for (int profile = 1; profile <= ProfileMenuEntries(model); ++profile)
        menu->AddMenu(GetLocalText(kProfileTitleFirstTextId + profile - 1).c_str(),
                      static_cast<unsigned>(profile), L"");
    menu->ShowWindow(VKUI::SW_SHOW);
    return menu;
}

std::unique_ptr<VKUI::MenuWnd> OpenLanguageMenu(VKUI::MDialog& owner, VKUI::CRect button) {
    // Opens below the button, shifted 80 pixels left of its left edge.
    auto menu = Open(owner, VKUI::CPoint(button.left - 80, button.bottom), msg::kLanguageMenu,
                     L"img_menu_bkg.png", 160);
    if (!menu)
        return nullptr;
    menu->AddMenu(L"简体中文", 2052, L"");
    menu->AddMenu(L"English", 1033, L"");
    menu->ShowWindow(VKUI::SW_SHOW);
    return menu;
}

std::unique_ptr<VKUI::MenuWnd> OpenSystemMenu(VKUI::MDialog& owner, VKUI::CRect button,
                                              int language) {
    // Opens right of the button, 5 pixels off, with top edges aligned. The width is 160 for
    // language 2052 and 200 for any other language.
    auto menu = Open(owner, VKUI::CPoint(button.right + 5, button.top), msg::kSystemMenu,
                     L"img_menu_sysmenubkg.png", language == 2052 ? 160 : 200);
    if (!menu)
        return nullptr;
    menu->SetItemRect(8, 8, 8, 16);
    // Entry ids match SystemActions' constants 101, 102, 103 and 105, and text ids run 26 to 29 in
    // the same order.
    const struct {
        unsigned id;
        int textId;
        const wchar_t* icon;
    } entries[] = {
        {101, 26, L"menu_icon_import.png"},
        {102, 27, L"menu_icon_export.png"},
        {103, 28, L"menu_icon_resetcurrent.png"},
        {105, 29, L"menu_icon_resetall.png"},
    };
    for (const auto& e : entries)
        menu->AddMenu(GetLocalText(e.textId).c_str(), e.id, e.icon);
    menu->ShowWindow(VKUI::SW_SHOW);
    return menu;
}

std::unique_ptr<VKUI::MenuWnd> OpenTrayMenu(VKUI::MDialog& owner, VKUI::CPoint at) {
    auto menu = Open(owner, at, msg::kTrayMenu, L"img_menu_bkg.png", 120);
    if (!menu)
        return nullptr;
    // Text id 7 is also the label ShowLanguage gives the tray's exit item. Entry 100 is the id
    // that OnWindowMessage treats as Exit for kTrayMenu.
    menu->AddMenu(GetLocalText(7).c_str(), 100, L"");
    menu->ShowWindow(VKUI::SW_SHOW);
    return menu;
}

}  // namespace vekora
