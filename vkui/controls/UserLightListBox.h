// The list of user light layouts: the fullest member of the list family. Each row has its
// 3-frame icon (normal, checked, hovered) at x = 10, delete, edit (export) and import
// buttons, the selection mark, and text in the highlight colour when checked or hovered.
// A left press reports 100, 200 or 300 on the buttons, else 0; a double-click in the text
// zone renames the row (renaming is on from the start); every left press ends a rename.
// Threads: as MListBox.
#pragma once

#include "vkui/controls/MListBox.h"

namespace VKUI {

class UserLightListBox : public MListBox {
public:
    UserLightListBox(MObject* parent, unsigned id, CRect rect, int visible = 1);
    const wchar_t* GetClassNameW() const override { return L"UserLightListBox"; }

protected:
    void DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state) override;
    long PressCode(CPoint inRow) const override;
    ARGB RenameTextColour() const override { return textColour_; }
    bool SendsDoubleClickCode() const override { return false; }
    bool EndsRenameOnEveryPress() const override { return true; }
};

}  // namespace VKUI
