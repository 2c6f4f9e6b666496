/*
 * An editable combo box built from MComboBox with a frameless MEdit child laid over the combo's
 * text area. Window messages go straight to the field, and the field's key presses are offered to
 * the combo through ComboKey before normal editing. The field's notifications return through
 * OnMessage, which re-matches the selection to the typed text and passes them on under the combo's
 * id. Picking an item writes its text into the field, and setting or typing text looks the
 * selection up again.
 */
#include "vkui/controls/MComboBoxEdit.h"

#include <algorithm>

#include "vkui/controls/MEdit.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
// The factory passes p1 as visible and p2 as enabled. There is no title argument.
const ControlRegistrar kRegister(L"MComboBoxEdit", [](const ControlArgs& a) -> MControl* {
    return new MComboBoxEdit(a.parent, a.id, a.rect, a.p1, a.p2);
});
// OnMessage only handles notifications that carry this id, so the field must keep it.
constexpr unsigned kEditId = 100;

// The field of the combo: plain, frameless, and handing the combo's keys to it.
class ComboEditField : public MEdit {
public:
    ComboEditField(MComboBoxEdit* combo, CRect rect) : MEdit(combo, kEditId, rect), combo_(combo) {
        // The field is left out of the Tab order, so Tab focus lands on the combo, whose
        // SetControlFocus passes it on to the field.
        tabStop_ = 0;
    }
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override {
        // Keys go to the combo only while the field has focus. A key the combo consumes never
        // reaches the editing code.
        if (focused_ && combo_->ComboKey(vk, modifiers))
            return 1;
        return MEdit::OnControlKeyDown(vk, repeat, modifiers);
    }

protected:
    // The field draws no frame of its own, and its text fills the whole field with no padding,
    // because the combo supplies the frame around it.
    void DrawDecoration(HDC&, const CRect&) override {}
    CRect TextBox() const override { return rect_; }

private:
    // A back pointer to the parent combo, used only to forward keys.
    MComboBoxEdit* combo_;
};
}  // namespace

MComboBoxEdit::MComboBoxEdit(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MComboBox(parent, id, rect, visible, enabled), edit_(new ComboEditField(this, CRect())) {
    AddControl(edit_);
    edit_->SetRect(TextArea());
}

MComboBoxEdit::~MComboBoxEdit() = default;

void MComboBoxEdit::InitControl(PaintManager* manager) {
    // The base runs first so the manager is set. The field then takes the combo's current text
    // colour and font.
    MComboBox::InitControl(manager);
    edit_->SetManager(manager);
    edit_->SetTextColor(textColour_);
    edit_->SetFont(face_, fontSize_, fontStyle_);
}

void MComboBoxEdit::SetControlRect(CRect rect) {
    MComboBox::SetControlRect(rect);
    // The field is repositioned after every resize so it keeps covering the text area.
    edit_->SetControlRect(TextArea());
}

void MComboBoxEdit::SetControlEnabled(int enabled) {
    MComboBox::SetControlEnabled(enabled);
    edit_->SetControlEnabled(enabled);
}

long MComboBoxEdit::OnWindowMessage(unsigned msg, unsigned wParam, long lParam) {
    // Typed characters reach the field inside.
    return visible_ ? edit_->OnWindowMessage(msg, wParam, lParam) : 0;
}

long MComboBoxEdit::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    if (id != kEditId || !parent_)
        return 0;
    // The selection is re-matched before the parent handles the change, so the parent sees a
    // selection that agrees with the text.
    if (code == 26)
        SyncSelectionFromText();
    // The field's notifications reach the dialog as the combo's own.
    return parent_->OnBaseMessage(id_, code, wParam, lParam);
}

int MComboBoxEdit::SetControlFocus(int focus) {
    // The combo's focus (Tab) is its field's: typing goes there at once.
    int r = MComboBox::SetControlFocus(focus);
    if (focus)
        edit_->SetControlFocus(1);
    return r;
}

void MComboBoxEdit::OnSelectionChanged() {
    if (sel_ >= 0)
        edit_->SetEditText(items_[sel_].text.c_str());
}

bool MComboBoxEdit::ComboKey(unsigned vk, unsigned modifiers) {
    bool open = (modifiers == 18 && (vk == VK_DOWN || vk == VK_UP)) ||
                (modifiers == 0 && vk == 0x73 /* F4 */);
    if (open) {
        ShowDropDown();
        return true;
    }
    if (modifiers == 0 && (vk == VK_UP || vk == VK_DOWN) && GetItemCount() > 0) {
        // Up stops at 0 and Down stops at the last item. With no selection (-1), both keys pick
        // item 0. The key is consumed even when the index does not move, so the field's caret
        // stays where it is.
        int to = vk == VK_UP ? (sel_ <= 0 ? 0 : sel_ - 1) : std::min(GetItemCount() - 1, sel_ + 1);
        if (to != sel_)
            UserSelect(to);
        return true;
    }
    return false;
}

void MComboBoxEdit::SyncSelectionFromText() {
    // The comparison is exact and case-sensitive, and with duplicate texts the first match wins.
    // No match gives -1. sel_ is assigned directly, so OnSelectionChanged does not run and the
    // typed text is left as it is.
    int found = -1;
    for (int i = 0; i < GetItemCount(); ++i)
        if (items_[i].text == edit_->GetEditText()) {
            found = i;
            break;
        }
    sel_ = found;
}

CString MComboBoxEdit::GetEditText() const {
    return edit_->GetEditText();
}

void MComboBoxEdit::SetEditText(const wchar_t* text) {
    edit_->SetEditText(text);
    SyncSelectionFromText();
}

void MComboBoxEdit::Inspect(InspectState& out) const {
    // The reported text is whatever is in the field, which may not be an item's text.
    out.text = edit_->GetEditText();
    out.selected = sel_;
}

}  // namespace VKUI
