// The list of lighting effects: each row has its own 3-frame icon (normal, hovered, selected)
// at x = 36 and the selection mark at x = 14; hovered and selected rows show their text in
// the highlight colour. No rename; a double-click sends code 3.
// Threads: as MListBox.
#pragma once

#include "vkui/controls/MListBox.h"

namespace VKUI {

class LightListBox : public MListBox {
public:
    LightListBox(MObject* parent, unsigned id, CRect rect, int visible = 1);
    const wchar_t* GetClassNameW() const override { return L"LightListBox"; }

protected:
    void DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state) override;
    bool HasRename() const override { return false; }
};

}  // namespace VKUI
