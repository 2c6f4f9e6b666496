/*
 * Runs the key page. Its panel holds the macro list and the create button. A click on the shared
 * keyboard view opens KeyMenus for the key under the pointer. Choices from the menus and popups
 * come back as private messages, and each becomes a KeyAssignment or a macro id that is posted to
 * the core together with the menu key. The list's buttons delete or edit a macro and the create
 * button starts a new one. The editor runs as a modal VekoraMacroDlg started from a posted task.
 * ShowMacros keeps a copy of the core's macros, which the chooser and the editor read.
 */
#include "app/ui/pages/KeyPage.h"

#include <algorithm>

#include "app/core/AppCore.h"
#include "app/features/keys/KeyAssignments.h"
#include "app/ui/MainControls.h"
#include "app/ui/dialogs/MenuCustomKeyDlg.h"
#include "app/ui/dialogs/MenuMacroDlg.h"
#include "app/ui/dialogs/VekoraMacroDlg.h"
#include "vkui/controls/MText.h"
#include "vkui/controls/NewButton.h"
#include "vkui/controls/VKListBox.h"
#include "vkui/controls/VekoraKeyboardCtrl.h"
#include "vkui/core/MDialog.h"
#include "vkui/core/MRender.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {

using VKUI::CRect;

constexpr unsigned kTitle = 57;
// The list's button codes (lParam of its code 1).
constexpr long kDeleteButton = 100;
constexpr long kEditButton = 200;

const ControlRow kPanel[] = {
    {55, L"MPicture", true, L"img_configtop_bkg.png", 1, 0, CRect(930, 115, 1122, 156)},
    {56, L"MPicture", true, L"img_configcenter_bkg.png", 1, 0, CRect(930, 166, 1122, 608)},
    {kTitle, L"MText", true, nullptr, 1, 550, CRect(930, 115, 1122, 156)},
    {KeyPage::kMacroList, L"VKListBox", false, nullptr, 1, 0, CRect(936, 176, 1116, 562)},
    {KeyPage::kCreateMacro, L"NewButton", false, L"img_btn_createmacro.png", 4, 551,
     CRect(940, 567, 1112, 603)},
};

}  // namespace

KeyPage::KeyPage(PageHost& host)
    : Page(host), menus_(host.Dialog(), [this](unsigned entry, VKUI::CPoint at) {
          return MakePopup(entry, at);
      }) {}

KeyPage::~KeyPage() {
    *alive_ = false;
}

std::span<const ControlRow> KeyPage::Panel() const {
    return kPanel;
}

void KeyPage::AfterCreate() {
    VKUI::MDialog& dialog = host_.Dialog();
    if (auto* title = dynamic_cast<VKUI::MText*>(dialog.GetControl(kTitle)))
        title->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
    if (auto* list = dynamic_cast<VKUI::VKListBox*>(dialog.GetControl(kMacroList))) {
        list->SetDelBtnImage(L"img_btn_del.png");
        list->SetEditBtnImage(L"img_btn_edit.png");
        list->SetTextColor(0xFF373737);
    }
    if (auto* create = dynamic_cast<VKUI::NewButton*>(dialog.GetControl(kCreateMacro)))
        create->SetIconImage(L"\\icon\\icon_addmacro.png", 1);
}

void KeyPage::Leave() {
    // The key menus are closed before the base class leaves the page, so no menu or popup stays
    // open over another page.
    CloseMenus();
    Page::Leave();
}

void KeyPage::CloseMenus() {
    menus_.Close(true);
}

// ---------------------------------------------------------------- control notifications

bool KeyPage::OnControl(unsigned id, unsigned code, unsigned, long lParam) {
    // Notifications that arrive while another page is shown are left unhandled here.
    if (host_.State().page != Number())
        return false;
    switch (id) {
        case ctl::kKeyboard:
            if (code != 2)
                return false;
            OpenKeyMenu();
            return true;
        case kMacroList:
            // With code 1, lParam tells which list button was pressed. Code 3 also opens the
            // editor for the selected macro.
            if (code == 1 && lParam == kDeleteButton)
                DeleteSelectedMacro();
            else if ((code == 1 && lParam == kEditButton) || code == 3)
                OpenEditor(SelectedMacroId());
            // List notifications are reported as handled even when they match no action.
            return true;
        case kCreateMacro:
            if (code == 2)
                OpenEditor(0);
            return true;
        default:
            return false;
    }
}

void KeyPage::OpenKeyMenu() {
    VKUI::VekoraKeyboardCtrl& keyboard = host_.KeyboardView();
    const int key = static_cast<int>(keyboard.GetCurrentKeyValue());
    menus_.Close(true);
    // Several keys can only be coloured together (the lighting page); the key page assigns one
    // key at a time, so a frame selection opens nothing.
    if (keyboard.GetCheckItemCount() >= 2)
        return;
    keyboard.SetDownPoint(VKUI::CPoint());
    // Key 0 opens no menu; any earlier menu was already closed above.
    if (key == 0)
        return;
    // The menu opens at the pointer's current screen position, with the chosen key kept as the
    // menu key.
    menus_.Open(key, VKUI::Platform::Get().GetCursorPos(), KeyPageMenuEntries());
}

// ---------------------------------------------------------------- menus and popups

bool KeyPage::OnPrivateMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) {
    // Depending on the message, lParam carries the clicked entry, the command id or the chosen
    // macro id.
    const unsigned entry = static_cast<unsigned>(lParam);
    switch (msg) {
        case msg::kKeyMenu:
            // A message whose menu has already been closed is refused, so it cannot act on an old
            // key.
            if (!menus_.FirstLevel())
                return false;
            if (wParam == 11) {
                menus_.OnHover(entry);
            } else if (wParam == 2) {
                // The menus close before the assignment is posted. Close keeps the menu key, so
                // Assign still finds it.
                menus_.Close(true);
                // A click on an entry that has a submenu or a popup assigns nothing here; its
                // choice arrives later as a separate message.
                if (entry == kDefaultEntry)
                    Assign(MakeDefaultAssignment());
                else if (entry == kFnEntry)
                    Assign(MakeFnAssignment());
                else if (entry == kDisableEntry)
                    Assign(MakeDisabledAssignment());
            }
            return true;
        case msg::kKeySubmenu:
            if (!menus_.Submenu())
                return false;
            if (wParam == 2) {
                // The assignment is built before the menus close. An id that matches no command
                // gives an empty result, and then nothing is posted.
                const std::optional<KeyAssignment> assignment =
                    MakeCommandAssignment(static_cast<int>(entry));
                menus_.Close(true);
                if (assignment)
                    Assign(*assignment);
            }
            return true;
        case msg::kMacroChosen: {
            if (!dynamic_cast<MenuMacroDlg*>(menus_.Popup()))
                return false;
            menus_.Close(true);
            // A positive id assigns that macro to the menu key. Zero or below opens the editor for
            // a new macro instead.
            const int macroId = static_cast<int>(lParam);
            if (macroId > 0) {
                const int key = menus_.MenuKey();
                host_.Post([key, macroId](AppCore& core) { core.AssignMacro(key, macroId); });
            } else {
                OpenEditor(0);
            }
            return true;
        }
        case msg::kKeyCaptured: {
            auto* capture = dynamic_cast<MenuCustomKeyDlg*>(menus_.Popup());
            if (!capture)
                return false;
            // The captured assignment is taken out before Close destroys the capture dialog that
            // holds it.
            KeyAssignment assignment = capture->Capture().Assignment();
            menus_.Close(true);
            Assign(std::move(assignment));
            return true;
        }
        default:
            return false;
    }
}

std::unique_ptr<VKUI::MWindow> KeyPage::MakePopup(unsigned entry, VKUI::CPoint at) {
    const VKUI::HWND owner = host_.Dialog().GetSafeHwnd();
    // The chooser lists the page's copy of the macros by name and id.
    if (entry == kMacroEntry) {
        std::vector<MenuMacroDlg::Entry> entries;
        for (const StoredMacro& macro : macros_)
            entries.push_back({macro.definition.name, macro.definition.macro_id});
        auto chooser = std::make_unique<MenuMacroDlg>(owner, std::move(entries));
        // A chooser that cannot be shown is dropped, and the menus keep no popup.
        if (!chooser->Show(at))
            return nullptr;
        return chooser;
    }
    if (entry == kKeyCommandsEntry) {
        auto capture = std::make_unique<MenuCustomKeyDlg>(owner);
        if (!capture->Show(at))
            return nullptr;
        return capture;
    }
    return nullptr;
}

void KeyPage::Assign(KeyAssignment assignment) {
    const int key = menus_.MenuKey();
    // Key 0 means no menu key has been recorded, so nothing is posted.
    if (key == 0)
        return;
    host_.Post([key, assignment = std::move(assignment)](AppCore& core) mutable {
        core.AssignKey(key, std::move(assignment));
    });
}

// ---------------------------------------------------------------- macros

void KeyPage::ShowMacros(const std::vector<StoredMacro>& macros) {
    // This copy is what the chooser and the editor's lookup by id read until the next ShowMacros.
    macros_ = macros;
    auto* list = dynamic_cast<VKUI::VKListBox*>(host_.Dialog().GetControl(kMacroList));
    if (list) {
        list->DeleteAllItems();
        for (const StoredMacro& macro : macros_)
            list->AddString(macro.definition.name.c_str(), macro.definition.macro_id, L"");
        // Without a pending selection the first row is selected. After a delete the pending row is
        // clamped to the new last row: deleting index 3 of four rows sets 2, and min(2, 3 − 1)
        // selects index 2.
        int selected = macros_.empty() ? -1 : 0;
        if (selectAfterRebuild_ >= 0 && !macros_.empty())
            selected = std::min(selectAfterRebuild_, static_cast<int>(macros_.size()) - 1);
        // The pending selection is used once and then cleared, so later rebuilds select the first
        // row again.
        selectAfterRebuild_ = -1;
        if (selected >= 0)
            list->SetCurSel(selected);
        list->UpdateControl();
    }
    // An open chooser shows the macros as they are now.
    if (auto* chooser = dynamic_cast<MenuMacroDlg*>(menus_.Popup())) {
        std::vector<MenuMacroDlg::Entry> entries;
        for (const StoredMacro& macro : macros_)
            entries.push_back({macro.definition.name, macro.definition.macro_id});
        chooser->Fill(std::move(entries));
    }
}

int KeyPage::SelectedMacroId() const {
    auto* list = dynamic_cast<VKUI::VKListBox*>(host_.Dialog().GetControl(kMacroList));
    if (!list)
        return 0;
    const int selected = list->GetCurSel();
    // The item data is the macro id stored by AddString. With no selection the result is 0, which
    // callers treat as none.
    return selected >= 0 ? static_cast<int>(list->GetItemData(selected)) : 0;
}

void KeyPage::DeleteSelectedMacro() {
    auto* list = dynamic_cast<VKUI::VKListBox*>(host_.Dialog().GetControl(kMacroList));
    const int selected = list ? list->GetCurSel() : -1;
    const int macroId = SelectedMacroId();
    // An id of 0 or below means nothing is selected, so nothing is deleted and the pending
    // selection stays unchanged.
    if (macroId <= 0)
        return;
    // The row to select is saved now because ShowMacros rebuilds the list later. The row above the
    // deleted one is chosen, and deleting row 0 keeps row 0.
    selectAfterRebuild_ = std::max(0, selected - 1);
    host_.Post([macroId](AppCore& core) { core.DeleteMacro(macroId); });
}

void KeyPage::OpenEditor(int macroId) {
    // The editor runs its own loop; it starts once the click or message that asked for it has
    // been handled, not inside the control's notification.
    std::weak_ptr<bool> alive = alive_;
    VKUI::Platform::Get().PostTask([this, alive, macroId] {
        if (auto token = alive.lock(); token && *token)
            RunEditor(macroId);
    });
}

void KeyPage::RunEditor(int macroId) {
    // A request that arrives while an editor is open is ignored.
    if (editorOpen_)
        return;
    StoredMacro macro;
    if (macroId > 0) {
        const auto it = std::find_if(macros_.begin(), macros_.end(), [macroId](const auto& m) {
            return m.definition.macro_id == macroId;
        });
        // An id that is not in the page's copy opens nothing. Id 0 keeps the default-built macro
        // for a new one.
        if (it == macros_.end())
            return;
        macro = *it;
    }
    PageHost& host = host_;
    // The save function posts the draft to the core. After SaveMacro has run, the macroId read
    // back from the draft is posted to the UI thread and handed to the editor's done callback
    // there.
    VekoraMacroDlg editor(macro, [&host](MacroDraft draft, std::function<void(int)> done) {
        host.Post([draft = std::move(draft), done = std::move(done)](AppCore& core) mutable {
            core.SaveMacro(draft);
            const int id = draft.macroId;
            VKUI::Platform::Get().PostTask([done, id] { done(id); });
        });
    });
    // If the window cannot be created, editorOpen_ stays false and no editor runs.
    if (!editor.CreateCentred(host_.Dialog().GetSafeHwnd()))
        return;
    // editorOpen_ stays true for the whole nested loop, so edit or create requests handled
    // meanwhile return early in RunEditor.
    editorOpen_ = true;
    editor.ShowModal(VKUI::SW_SHOW);
    editorOpen_ = false;
}

}  // namespace vekora
