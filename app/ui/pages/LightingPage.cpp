/*
 * Runs the lighting page's panel. It turns clicks on its two tabs, its two lists, the shared
 * keyboard view and its popups into AppCore calls posted through the host, and it redraws the
 * lists from what the core publishes back. ShowTab decides which list is visible and whether
 * keyboard clicks colour keys. The key menu and colour picker lead to ColourSelection. The
 * user-light list and its context menu lead to add, save, delete, select, rename, export and
 * import. File dialogs are created lazily, and their fd is watched so that their answers arrive on
 * the UI thread.
 */
#include "app/ui/pages/LightingPage.h"

#include <poll.h>

#include <cstdio>
#include <string>

#include "app/core/AppCore.h"
#include "app/features/text/LocalText.h"
#include "app/features/text/TextIds.h"
#include "app/platform/files/FileDialogs.h"
#include "app/store/Utf8.h"
#include "app/ui/dialogs/CustomLight2Dlg.h"
#include "vkui/controls/LightListBox.h"
#include "vkui/controls/MenuWnd.h"
#include "vkui/controls/UserLightListBox.h"
#include "vkui/controls/VekoraKeyboardCtrl.h"
#include "vkui/controls/VekoraMenuWnd.h"
#include "vkui/core/MControlFont.h"
#include "vkui/core/MDialog.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {

using VKUI::CRect;

// Panel control ids. kKeyboardView is not in kPanel: it is the shared keyboard view, and its
// notifications reach this page as well.
constexpr unsigned kOnboardTab = 60;
constexpr unsigned kUserLightTab = 61;
constexpr unsigned kBody = 56;
constexpr unsigned kEffectList = 63;
constexpr unsigned kUserLightList = 64;
constexpr unsigned kKeyboardView = 49;

// Entries of the key colour menu.
constexpr unsigned kLightUpRgb = 605;
// Only the single-colour models get these two entries. Turn On colours the selected keys with
// kTurnOnColour and Turn Off colours them with 0.
constexpr unsigned kTurnOn = 608;
constexpr unsigned kTurnOff = 609;
constexpr int kLightUpRgbTextId = 55;
constexpr int kTurnOnTextId = 95;
constexpr int kTurnOffTextId = 93;
constexpr unsigned long kTurnOnColour = 0xFFFF00;

// Entries of the user-light context menu.
constexpr unsigned kAddLight = 100;
// Five slot entries, 201 to 205, with text ids 811 to 815. The slot number is entry − 201 + 1, so
// entry 203 saves to slot 3.
constexpr unsigned kFirstSlotEntry = 201;
constexpr int kAddLightTextId = 573;
constexpr int kFirstSlotTextId = 811;

// Buttons of a user-light row (the list's press codes).
constexpr long kDeleteButton = 100;
constexpr long kExportButton = 200;
constexpr long kImportButton = 300;

constexpr int kExportTitleTextId = 571;

// Both lists share one rectangle. ShowTab makes exactly one of them visible.
const ControlRow kPanel[] = {
    {kOnboardTab, L"MButton", false, L"img_tab_light_check.png", 4, 570,
     CRect(930, 115, 1020, 156)},
    {kUserLightTab, L"MButton", false, L"img_tab_light.png", 4, 571, CRect(1026, 115, 1122, 156)},
    {kBody, L"MPicture", true, L"img_configcenter_bkg.png", 1, 0, CRect(930, 166, 1122, 608)},
    {kEffectList, L"LightListBox", false, nullptr, 1, 0, CRect(938, 176, 1116, 605)},
    {kUserLightList, L"UserLightListBox", false, nullptr, 1, 0, CRect(938, 176, 1116, 605)},
};

// Each byte becomes one wide character, so only ASCII text, such as these icon names, comes
// through unchanged.
std::wstring Wide(std::string_view s) {
    return std::wstring(s.begin(), s.end());
}

}  // namespace

LightingPage::LightingPage(PageHost& host) : Page(host) {}

// The fd watch is removed here because its callback holds a raw pointer to files_, which is about
// to be destroyed. filesWatch_ stays 0 when no watch was made.
LightingPage::~LightingPage() {
    CloseMenus();
    if (filesWatch_)
        VKUI::Platform::Get().UnwatchFd(filesWatch_);
}

std::span<const ControlRow> LightingPage::Panel() const {
    return kPanel;
}

// If the control is not a UserLightListBox, the cast yields null and the row buttons keep their
// default images.
void LightingPage::AfterCreate() {
    VKUI::MDialog& dialog = host_.Dialog();
    if (auto* list = dynamic_cast<VKUI::UserLightListBox*>(dialog.GetControl(kUserLightList))) {
        list->SetDelBtnImage(L"icon\\icon_userlight_del.png");
        list->SetEditBtnImage(L"icon\\icon_userlight_export.png");
        list->SetImportBtnImage(L"icon\\icon_userlight_import.png");
    }
}

// Entering always shows the Onboard tab first.
void LightingPage::Enter() {
    ShowPanel(true);
    ShowTab(false);
}

// With userTab_ false, keyboard left-ups no longer open the colour menus.
void LightingPage::Leave() {
    CloseMenus();
    ShowPanel(false);
    userTab_ = false;
}

// The selected tab gets the checked image and white text, and the other tab gets grey text. The
// effect list shows only on Onboard and the user-light list only on User Lights.
void LightingPage::ShowTab(bool userLights) {
    userTab_ = userLights;
    VKUI::MDialog& dialog = host_.Dialog();
    auto setTab = [&](unsigned id, bool selected) {
        if (auto* tab = dynamic_cast<VKUI::MControlFont*>(dialog.GetControl(id))) {
            tab->SetImage(selected ? L"img_tab_light_check.png" : L"img_tab_light.png", 4);
            tab->SetTextColor(selected ? 0xFFFFFFFF : 0xFF373737);
            tab->UpdateControl();
        }
    };
    setTab(kOnboardTab, !userLights);
    setTab(kUserLightTab, userLights);
    if (VKUI::MControl* list = dialog.GetControl(kEffectList))
        list->SetVisible(userLights ? 0 : 1);
    if (VKUI::MControl* list = dialog.GetControl(kUserLightList))
        list->SetVisible(userLights ? 1 : 0);
    // The keys keep no frame selection from the other tab.
    host_.KeyboardView().ResetAllItemCheck(0);
}

bool LightingPage::SingleColourModel() const {
    const DeviceModel model = host_.State().model;
    return model == DeviceModel::K61SE || model == DeviceModel::K87SingleLight;
}

// Shows the "not modifiable" text and returns true only for a single-colour model in profile 5.
// Callers then stop before posting anything.
bool LightingPage::RefusedInProfileE() {
    if (SingleColourModel() && host_.State().profile == 5) {
        host_.ShowInfo(GetLocalText(kNotModifiableTextId));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- notifications

bool LightingPage::OnControl(unsigned id, unsigned code, unsigned wParam, long lParam) {
    // The page's own controls are always answered with true, even for codes they ignore. False
    // leaves the notification to other handlers.
    switch (id) {
        case kOnboardTab:
            if (code != 2)
                return true;
            CloseMenus();
            ShowTab(false);
            host_.Post([](AppCore& core) { core.ShowEffectTab(); });
            return true;
        case kUserLightTab:
            if (code != 2)
                return true;
            CloseMenus();
            ShowTab(true);
            host_.Post([](AppCore& core) { core.ShowUserLightTab(); });
            return true;
        case kEffectList:
            // Code 1 carries the row index in wParam. The row's item data is the effect id that
            // ShowEffectList stored.
            if (code == 1) {
                auto* list = dynamic_cast<VKUI::LightListBox*>(host_.Dialog().GetControl(id));
                const int index = static_cast<int>(wParam);
                if (list && index >= 0 && index < list->GetItemCount()) {
                    const int effect = static_cast<int>(list->GetItemData(index));
                    host_.Post([effect](AppCore& core) { core.ChooseEffect(effect); });
                }
            }
            return true;
        case kUserLightList:
            OnUserLightList(code, wParam, lParam);
            return true;
        case kKeyboardView:
            // The keyboard view is shared by the pages, so it is handled only while this page is
            // current. Otherwise false lets the current page have it.
            if (host_.State().page != Number())
                return false;
            if (code == VKUI::VekoraKeyboardCtrl::kNotifyLeftUp && userTab_) {
                OnKeyboardClick(static_cast<unsigned long>(lParam));
            } else if (code == VKUI::VekoraKeyboardCtrl::kNotifyLeftDown) {
                // A press on the keyboard closes the menus of the previous click.
                CloseMenus();
            }
            return true;
        default:
            // A click anywhere else on the window closes the key menus.
            if (code == 2 && host_.State().page == Number())
                CloseMenus();
            return false;
    }
}

// Routes the key menu, the picker colour, the user-light menu and light file results that arrive
// as window messages.
bool LightingPage::OnPrivateMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) {
    switch (msg) {
        case kKeyMenuMessage: {
            // A message from a key menu that is already closed is dropped.
            if (!keyMenu_)
                return false;
            const auto entry = static_cast<unsigned>(lParam);
            // wParam 11 reports the entry under the pointer. A repeated report for the same entry
            // returns early, so the picker is not reopened on every move. Moving to another entry
            // closes the picker.
            if (wParam == 11) {
                if (entry == hoveredEntry_)
                    return true;
                hoveredEntry_ = entry;
                if (picker_)
                    picker_.reset();
                if (entry == kLightUpRgb) {
                    VKUI::CPoint at = keyMenu_->GetItemScreenPoint(kLightUpRgb);
                    // The picker opens 12 pixels to the right of the entry's screen point.
                    OpenPicker(VKUI::CPoint(at.x + 12, at.y));
                }
            } else if (wParam == 2) {
                // wParam 2 is a chosen entry. The menus close before the keys are coloured.
                CloseMenus();
                if (entry == kTurnOn)
                    ColourSelection(kTurnOnColour);
                else if (entry == kTurnOff)
                    ColourSelection(0);
            }
            return true;
        }
        case kColourMessage:
            // The picker posts the colour itself in wParam.
            ColourSelection(static_cast<unsigned long>(wParam));
            return true;
        case kUserLightMenuMessage: {
            // Only a chosen entry (wParam 2) acts. The profile check comes before both the add
            // entry and the slot entries.
            if (wParam != 2)
                return true;
            const auto entry = static_cast<unsigned>(lParam);
            if (RefusedInProfileE())
                return true;
            if (entry == kAddLight) {
                host_.Post([](AppCore& core) { core.AddUserLight(); });
            } else if (entry >= kFirstSlotEntry && entry < kFirstSlotEntry + 5) {
                const int slot = static_cast<int>(entry - kFirstSlotEntry) + 1;
                host_.Post([slot](AppCore& core) { core.SaveUserLightToSlot(slot); });
            }
            return true;
        }
        case kLightFileMessage:
            // The export and import callbacks post this from the core's thread. ShowInfo then runs
            // here, on the UI thread, with the text id taken from wParam.
            host_.ShowInfo(GetLocalText(static_cast<int>(wParam)));
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- colouring keys

void LightingPage::OnKeyboardClick(unsigned long keyCode) {
    // With fewer than two frame-selected keys, only a real key opens the menu; key code 0 opens
    // nothing. With two or more, single-colour models still get the menu, and all other models get
    // the picker at the cursor plus (8, 12).
    CloseMenus();
    menuKey_ = keyCode;
    VKUI::VekoraKeyboardCtrl& view = host_.KeyboardView();
    if (view.GetCheckItemCount() < 2) {
        if (menuKey_ == 0)
            return;
        OpenKeyMenu();
        return;
    }
    if (SingleColourModel()) {
        OpenKeyMenu();
        return;
    }
    const VKUI::CPoint pointer = VKUI::Platform::Get().GetCursorPos();
    OpenPicker(VKUI::CPoint(pointer.x + 8, pointer.y + 12));
}

void LightingPage::OpenKeyMenu() {
    // A new menu replaces the old one. Clearing hoveredEntry_ makes the first hover report count.
    // If Create fails, keyMenu_ stays null and later menu messages are dropped.
    keyMenu_ = std::make_unique<VKUI::VekoraMenuWnd>(&host_.Dialog());
    hoveredEntry_ = 0;
    if (!keyMenu_->Create(host_.Dialog().GetSafeHwnd(), VKUI::Platform::Get().GetCursorPos(),
                          kKeyMenuMessage, L"img_menubkg_keyfunc.png", 20, 180, 1)) {
        keyMenu_.reset();
        return;
    }
    keyMenu_->SetRowHoverImage(L"img_menu_rowhover.png", 1);
    if (SingleColourModel()) {
        keyMenu_->AddMenu(GetLocalText(kTurnOnTextId).c_str(), kTurnOn, L"");
        keyMenu_->AddMenu(GetLocalText(kTurnOffTextId).c_str(), kTurnOff, L"");
    } else {
        keyMenu_->AddMenu(GetLocalText(kLightUpRgbTextId).c_str(), kLightUpRgb, L"");
    }
    keyMenu_->SetMenuPoint();
    keyMenu_->ShowWindow(VKUI::SW_SHOW);
    keyMenu_->UpdateWindow();
}

// A picker that fails to open is discarded, so picker_ is non-null only while one is shown.
void LightingPage::OpenPicker(VKUI::CPoint screen) {
    picker_ = std::make_unique<CustomLight2Dlg>();
    if (!picker_->Open(host_.Dialog().GetSafeHwnd(), screen))
        picker_.reset();
}

// Resets only the key menu and the picker. lightMenu_ is left as it is until OpenUserLightMenu
// replaces it.
void LightingPage::CloseMenus() {
    hoveredEntry_ = 0;
    picker_.reset();
    keyMenu_.reset();
}

// A key is coloured when it is checked or is the current item. For example, with keys 3 and 5
// checked and key 7 clicked, three KeyLights are posted. An empty selection posts nothing. The
// vector is captured by value because the lambda runs on the core's thread.
void LightingPage::ColourSelection(unsigned long colour) {
    // The selected keys are the frame-selected ones and the key clicked last.
    VKUI::VekoraKeyboardCtrl& view = host_.KeyboardView();
    const int current = view.GetCurrentItem();
    std::vector<KeyLight> keys;
    for (const VKUI::KEY_INFO* item : view.GetKeyItems()) {
        if (item->checked || item->index == current)
            keys.push_back(
                KeyLight{static_cast<int>(item->keyCode), static_cast<std::uint32_t>(colour)});
    }
    if (keys.empty())
        return;
    host_.Post([keys](AppCore& core) { core.ColourKeys(keys); });
}

// ---------------------------------------------------------------- the user-light list

void LightingPage::OnUserLightList(unsigned code, unsigned wParam, long lParam) {
    // Code 1 is a row press, code 5 opens the context menu and code 29 is a finished rename with
    // the row index in lParam. Every other code is ignored.
    if (code != 1 && code != 5 && code != 29)
        return;
    auto* list = dynamic_cast<VKUI::UserLightListBox*>(host_.Dialog().GetControl(kUserLightList));
    if (!list)
        return;
    // The refusal covers every code, including a rename. Rebuilding from lights_ restores the
    // edited row's text.
    if (RefusedInProfileE()) {
        // A refused rename leaves the stored name on the row.
        ShowUserLights(lights_, list->GetCurSel());
        return;
    }
    if (code == 1) {
        const int index = static_cast<int>(wParam);
        // The import button is checked before the index range, because importing needs no valid
        // row.
        if (lParam == kImportButton) {
            ImportLight();
            return;
        }
        if (index < 0 || index >= list->GetItemCount())
            return;
        if (lParam == kDeleteButton)
            host_.Post([index](AppCore& core) { core.DeleteUserLight(index); });
        else if (lParam == kExportButton)
            ExportLight(index);
        else
            host_.Post([index](AppCore& core) { core.SelectUserLight(index); });
    } else if (code == 5) {
        OpenUserLightMenu();
    } else {
        const int index = static_cast<int>(lParam);
        if (index < 0 || index >= list->GetItemCount())
            return;
        // Copies the text the rename editor left in the row.
        const std::wstring name = list->GetItemText(index).c_str();
        // An empty name keeps the stored one: the core publishes the list again either way.
        host_.Post([index, name](AppCore& core) { core.RenameUserLight(index, name); });
    }
}

void LightingPage::OpenUserLightMenu() {
    CloseMenus();
    lightMenu_ = std::make_unique<VKUI::MenuWnd>(&host_.Dialog());
    // The menu is 200 pixels wide for language 2052 and 230 pixels wide otherwise.
    const int width = host_.State().language == 2052 ? 200 : 230;
    if (!lightMenu_->Create(host_.Dialog().GetSafeHwnd(), VKUI::Platform::Get().GetCursorPos(),
                            kUserLightMenuMessage, L"img_menu_bkg.png", 30, width, 1)) {
        lightMenu_.reset();
        return;
    }
    lightMenu_->SetTextColor(0xFFFFFFFF, 0xFF646464);
    lightMenu_->SetRowHoverImage(L"img_menu_rowhover.png", 1);
    lightMenu_->AddMenu(GetLocalText(kAddLightTextId).c_str(), kAddLight,
                        L"menu_icon_addlight.png");
    for (unsigned slot = 0; slot < 5; ++slot)
        lightMenu_->AddMenu(GetLocalText(kFirstSlotTextId + static_cast<int>(slot)).c_str(),
                            kFirstSlotEntry + slot, L"menu_icon_savelight.png");
    lightMenu_->SetMenuPoint();
    lightMenu_->ShowWindow(VKUI::SW_SHOW);
}

// Creates the file dialogs on first use. When they expose an fd, the platform loop calls Dispatch
// on readability, so Ask callbacks run on the UI thread. CreateFileDialogs may give null, and
// callers check for it.
FileDialogs* LightingPage::Files() {
    if (!files_) {
        files_ = CreateFileDialogs();
        if (files_ && files_->Fd() >= 0) {
            FileDialogs* files = files_.get();
            filesWatch_ = VKUI::Platform::Get().WatchFd(files_->Fd(), POLLIN,
                                                        [files](unsigned) { files->Dispatch(); });
        }
    }
    return files_.get();
}

void LightingPage::ExportLight(int index) {
    FileDialogs* files = Files();
    // Only one dialog may run at a time. A request while one is busy is ignored.
    if (!files || files->Busy())
        return;
    FileDialogRequest request;
    request.kind = FileDialogKind::ChooseFolder;
    request.title = WideToUtf8(GetLocalText(kExportTitleTextId));
    const VKUI::HWND window = host_.Dialog().GetSafeHwnd();
    // "x11:" plus at most 16 hex digits plus the terminator is 21 bytes, which fits in 32.
    char parent[32];
    std::snprintf(parent, sizeof parent, "x11:%lx",
                  static_cast<unsigned long>(VKUI::Platform::Get().NativeHandle(window)));
    request.parentWindow = parent;
    // The list entry is chosen now; the folder arrives later.
    host_.Post([index](AppCore& core) { core.SelectUserLight(index); });
    // Failed shows the error text, and every other outcome except Chosen (such as a cancel) does
    // nothing. The callback captures this, which is valid because files_ and its watch end with
    // the page.
    files->Ask(request, [this, index, window](const FileDialogResult& result) {
        if (result.outcome == FileDialogOutcome::Failed) {
            host_.ShowInfo(Utf8ToWide(result.error));
            return;
        }
        if (result.outcome != FileDialogOutcome::Chosen)
            return;
        const std::filesystem::path folder = result.path;
        // The export runs on the core's thread and captures only the window handle. A failure
        // comes back as kLightFileMessage carrying kNotSavedTextId.
        host_.Post([index, folder, window](AppCore& core) {
            if (!core.ExportUserLight(index, folder))
                VKUI::Platform::Get().PostMessageW(window, kLightFileMessage, kNotSavedTextId, 0);
        });
    });
}

void LightingPage::ImportLight() {
    FileDialogs* files = Files();
    if (!files || files->Busy())
        return;
    FileDialogRequest request;
    request.kind = FileDialogKind::OpenFile;
    // The dialog offers only .xml files.
    request.filterName = "User Light(*.xml)";
    request.pattern = "*.xml";
    const VKUI::HWND window = host_.Dialog().GetSafeHwnd();
    char parent[32];
    std::snprintf(parent, sizeof parent, "x11:%lx",
                  static_cast<unsigned long>(VKUI::Platform::Get().NativeHandle(window)));
    request.parentWindow = parent;
    files->Ask(request, [this, window](const FileDialogResult& result) {
        if (result.outcome == FileDialogOutcome::Failed) {
            host_.ShowInfo(Utf8ToWide(result.error));
            return;
        }
        if (result.outcome != FileDialogOutcome::Chosen)
            return;
        const std::filesystem::path file = result.path;
        host_.Post([file, window](AppCore& core) {
            if (!core.ImportUserLight(file))
                VKUI::Platform::Get().PostMessageW(window, kLightFileMessage, kNotSavedTextId, 0);
        });
    });
}

// ---------------------------------------------------------------- what the core shows

void LightingPage::ShowEffectList(const std::vector<EffectListItem>& items) {
    // Rebuilds the list from scratch. Each row's data is the effect id that OnControl posts back.
    auto* list = dynamic_cast<VKUI::LightListBox*>(host_.Dialog().GetControl(kEffectList));
    if (!list)
        return;
    list->DeleteAllItems();
    for (const EffectListItem& item : items)
        list->AddString(item.name.c_str(), item.effectId, Wide(item.icon).c_str());
    list->UpdateControl();
}

void LightingPage::SelectEffect(std::optional<int> effectId) {
    auto* list = dynamic_cast<VKUI::LightListBox*>(host_.Dialog().GetControl(kEffectList));
    if (!list)
        return;
    // No effect id gives index −1, so no row is selected.
    const int index = effectId ? list->FindItemData(*effectId) : -1;
    list->SetCurSel(index);
    if (index >= 0)
        list->EnsureVisible(index);
    list->UpdateControl();
}

// lights_ keeps the published items so that a refused edit can be redrawn. HideEdit closes any
// open rename editor before its row is replaced. Each row's check mark follows the item.
void LightingPage::ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) {
    auto* list = dynamic_cast<VKUI::UserLightListBox*>(host_.Dialog().GetControl(kUserLightList));
    if (!list)
        return;
    lights_ = items;
    list->HideEdit(1);
    list->DeleteAllItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UserLightListItem& item = items[i];
        list->AddString(item.name.c_str(), item.lightId, Wide(item.icon).c_str());
        list->SetItemCheck(static_cast<int>(i), item.checked ? 1 : 0);
    }
    list->SetCurSel(selectedIndex);
    if (selectedIndex >= 0)
        list->EnsureVisible(selectedIndex);
    list->UpdateControl();
}

}  // namespace vekora
