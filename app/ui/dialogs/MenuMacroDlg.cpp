/*
 * Shows the macro chooser. The constructor keeps the owner and the entries. Show() creates the
 * window at kInitialHeight and then calls Fill(), which lists the entries and resizes the window
 * to HeightFor(count). LayOut() places the list and the create button from a given size; both
 * Fill() and UISize() call it, so the controls follow every resize. OnMessage turns a list
 * notification into msg::kMacroChosen carrying the selected entry's macro id, and a create-button
 * notification into the same message with lParam 0.
 */
#include "app/ui/dialogs/MenuMacroDlg.h"

#include "app/features/text/LocalText.h"
#include "app/ui/MainControls.h"
#include "vkui/controls/NewButton.h"
#include "vkui/controls/VKListBox.h"
#include "vkui/core/MRender.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {
constexpr int kCreateTextId = 350;
constexpr int kRowHeight = 36;
constexpr int kBaseHeight = 50;
constexpr int kMaxHeight = 230;
constexpr std::size_t kRowsShown = 5;
}  // namespace

MenuMacroDlg::MenuMacroDlg(VKUI::HWND owner, std::vector<Entry> macros)
    : owner_(owner), macros_(std::move(macros)) {}

MenuMacroDlg::~MenuMacroDlg() {
    if (GetSafeHwnd() && VKUI::Platform::Get().IsWindow(GetSafeHwnd()))
        DestroyOwnWindow();
}

// Examples: 0 macros give 50, 3 give 36*3+50 = 158, and 5 give 230. Six or more are capped at
// kMaxHeight 230, the same height as five, and the list scrolls.
int MenuMacroDlg::HeightFor(std::size_t count) {
    if (count > kRowsShown)
        return kMaxHeight;
    return kRowHeight * static_cast<int>(count) + kBaseHeight;
}

bool MenuMacroDlg::Show(VKUI::CPoint at) {
    if (!Create(owner_, L"MenuMacroDlg", 0x96000000, 0,
                VKUI::CRect(at.x, at.y, at.x + kWidth, at.y + kInitialHeight)))
        return false;
    // Fill runs after Create so the list control exists; it resizes the window from kInitialHeight
    // to the height the entries need.
    Fill(macros_);
    ShowWindow(VKUI::SW_SHOWNOACTIVATE);
    return true;
}

void MenuMacroDlg::InitUI(VKUI::CRect client) {
    LoadBKImage(L"img_menubkg_keyfunc.png");
    SetBackMode(1, 20);
    SetLayeredWindow(1);
    // The list fills all but the bottom 40 pixels. LayOut repeats these same rects, so the two
    // must change together.
    VKUI::MControl* list =
        CreateControl(L"VKListBox", kListId,
                      VKUI::CRect(5, 5, client.Width() - 5, client.Height() - 40), L"", 1, 1);
    if (auto* box = dynamic_cast<VKUI::VKListBox*>(list)) {
        box->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
        box->SetTextColor(0xFF373737);
    }
    VKUI::MControl* button =
        CreateControl(L"NewButton", kCreateId,
                      VKUI::CRect(5, client.Height() - 35, client.Width() - 5, client.Height() - 5),
                      GetLocalText(kCreateTextId).c_str(), 1, 1);
    if (auto* create = dynamic_cast<VKUI::NewButton*>(button)) {
        create->SetImage(L"img_btn_addmacro.png", 4);
        create->SetIconImage(L"\\icon\\icon_addmacro.png", 1);
        create->SetControlTitle(GetLocalText(kCreateTextId).c_str());
    }
}

void MenuMacroDlg::UISize(VKUI::CRect client) {
    LayOut(client.Width(), client.Height());
}

void MenuMacroDlg::LayOut(int width, int height) {
    if (VKUI::MControl* list = GetControl(kListId))
        list->SetControlRect(VKUI::CRect(5, 5, width - 5, height - 40));
    if (VKUI::MControl* button = GetControl(kCreateId))
        button->SetControlRect(VKUI::CRect(5, height - 35, width - 5, height - 5));
}

void MenuMacroDlg::Fill(std::vector<Entry> macros) {
    // The entries are stored before the list check, so the height below follows the new count even
    // when the list control is missing.
    macros_ = std::move(macros);
    auto* list = dynamic_cast<VKUI::VKListBox*>(GetControl(kListId));
    if (list) {
        list->DeleteAllItems();
        for (const Entry& entry : macros_)
            list->AddString(entry.name.c_str(), entry.macroId, L"");
        // An empty list is left without a selection.
        if (!macros_.empty())
            list->SetCurSel(0);
    }
    // The window's top-left stays where Show() put it; only the width and height change.
    const VKUI::CRect window = GetWindowRect();
    const int height = HeightFor(macros_.size());
    MoveWindow(window.left, window.top, kWidth, height);
    LayOut(kWidth, height);
}

long MenuMacroDlg::OnMessage(unsigned id, unsigned code, unsigned, long) {
    VKUI::Platform& platform = VKUI::Platform::Get();
    // Notification code 1 from the list reads the current selection. With no list, or no selection
    // (-1), nothing is posted.
    if (id == kListId && code == 1) {
        auto* list = dynamic_cast<VKUI::VKListBox*>(GetControl(kListId));
        const int selected = list ? list->GetCurSel() : -1;
        if (selected >= 0)
            platform.PostMessageW(owner_, msg::kMacroChosen, 0, list->GetItemData(selected));
        return 0;
    }
    // The create button posts lParam 0, which is also the default macroId of an Entry.
    if (id == kCreateId && code == 2)
        platform.PostMessageW(owner_, msg::kMacroChosen, 0, 0);
    return 0;
}

}  // namespace vekora
