// The macro list (key page and macro chooser): rows with a delete and an edit button on the
// hovered row, an optional selection mark, and text aligned as the control's horizontal
// alignment says (left or centre). A left press reports 100 on the delete button, 200 on the
// edit button, else 0; a double-click sends code 3 and renames when EnableShowEdit(1) was
// called.
// Threads: as MListBox.
#pragma once

#include "vkui/controls/MListBox.h"

namespace VKUI {

class VKListBox : public MListBox {
public:
    VKListBox(MObject* parent, unsigned id, CRect rect, int visible = 1);
    const wchar_t* GetClassNameW() const override { return L"VKListBox"; }

protected:
    void DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state) override;
    long PressCode(CPoint inRow) const override;
    ARGB RenameTextColour() const override { return textColour_; }
};

}  // namespace VKUI
