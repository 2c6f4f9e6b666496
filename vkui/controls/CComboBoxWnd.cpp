#include "vkui/controls/CComboBoxWnd.h"

#include "vkui/controls/CComboBoxList.h"
#include "vkui/controls/MComboBox.h"

namespace VKUI {

namespace {
constexpr int kInset = 6;
constexpr unsigned kPickTag = 19;
constexpr unsigned kCodeEscape = 31;
}  // namespace

CComboBoxWnd::CComboBoxWnd(MComboBox* combo) : combo_(combo) {
    SetParent(combo);
}

CComboBoxWnd::~CComboBoxWnd() = default;

void CComboBoxWnd::InitUI(CRect client) {
    CRect r = client;
    r.DeflateRect(kInset, kInset);
    list_ = new CComboBoxList(this, 1, r, 1, 1);
    manager_.AddControl(list_);
    if (combo_) {
        list_->SetTextColor(combo_->GetTextColor());
        list_->SetFont(combo_->GetTextFont(), combo_->GetFontWidth(), combo_->GetFontStyle());
        list_->SetItems(combo_->GetItems(), combo_->GetCurSel());
    }
    // Keys go to the list from the start: focus first, then the control under the pointer.
    manager_.SetFocusControl(list_);
}

void CComboBoxWnd::UISize(CRect client) {
    if (!list_)
        return;
    CRect r = client;
    r.DeflateRect(kInset, kInset);
    list_->SetRect(r);
}

long CComboBoxWnd::OnMessage(unsigned, unsigned code, unsigned wParam, long lParam) {
    // Hidden first, so the activation goes back to the combo's window at once.
    if (code == 2 && static_cast<unsigned long>(lParam) == kPickTag) {
        ShowWindow(SW_HIDE);
        CloseWindow();
        // Last: the combo's parent may react to the pick by closing this drop-down.
        if (combo_)
            combo_->OnListPick(static_cast<int>(wParam));
    } else if (code == kCodeEscape) {
        ShowWindow(SW_HIDE);
        CloseWindow();
    }
    return 0;
}

void CComboBoxWnd::OnDestroyMessage(HWND hwnd) {
    MPopupWnd::OnDestroyMessage(hwnd);
    list_ = nullptr;
    if (combo_)
        combo_->OnDropDownClosed();
}

}  // namespace VKUI
