// The drop-down window of a combo box: a borderless popup ("ComboWnd") that holds one
// CComboBoxList filling it (6 pixels in from each edge) over the combo's drop-down picture.
// It closes itself when it loses activation; a pick or Escape in the list closes it too. It
// tells its combo about picks and about closing; the combo owns the object.
#pragma once

#include "vkui/core/MPopupWnd.h"

namespace VKUI {

class MComboBox;
class CComboBoxList;

class CComboBoxWnd : public MPopupWnd {
public:
    explicit CComboBoxWnd(MComboBox* combo);
    ~CComboBoxWnd() override;

    const wchar_t* GetClassNameW() const override { return L"ComboWnd"; }
    const wchar_t* GetWindowClassName() const override { return L"ComboWnd"; }
    void InitUI(CRect client) override;
    void UISize(CRect client) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    void OnDestroyMessage(HWND hwnd) override;

    CComboBoxList* GetList() const { return list_; }
    // Detaches from the combo (the combo is going away).
    void Detach() { combo_ = nullptr; }

private:
    MComboBox* combo_;
    CComboBoxList* list_ = nullptr;
};

}  // namespace VKUI
