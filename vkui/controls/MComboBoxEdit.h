// An editable combo box: a text field (an MEdit child, id 100, over the text area) in
// which the user may type any text, and the combo's arrow part that opens the drop-down.
// Picking an item puts its text in the field; typing sends code 26 (the field's change
// notification, with the combo's id) and leaves the selection at -1 unless the text equals
// an item's. Up/Down and Alt+Down work from inside the field as on the combo.
#pragma once

#include "vkui/controls/MComboBox.h"

namespace VKUI {

class MEdit;

class MComboBoxEdit : public MComboBox {
public:
    MComboBoxEdit(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MComboBoxEdit() override;

    const wchar_t* GetClassNameW() const override { return L"MComboBoxEdit"; }
    void InitControl(PaintManager* manager) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    long OnWindowMessage(unsigned msg, unsigned wParam, long lParam) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    int SetControlFocus(int focus) override;
    void Inspect(InspectState& out) const override;

    CString GetEditText() const;
    void SetEditText(const wchar_t* text);
    MEdit* GetEdit() const { return edit_; }
    // Keys the field passes to the combo (arrows, Alt+Down, F4).
    bool ComboKey(unsigned vk, unsigned modifiers);

protected:
    void OnSelectionChanged() override;
    bool DrawsSelectionText() const override { return false; }

private:
    void SyncSelectionFromText();
    MEdit* edit_;
};

}  // namespace VKUI
