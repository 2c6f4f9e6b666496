// A colour combo box: each item is a colour (with an optional name) shown as a swatch in the
// drop-down and in the closed combo. Not made by the factory.
#pragma once

#include "vkui/controls/MComboBox.h"

namespace VKUI {

class CColorCombo : public MComboBox {
public:
    CColorCombo(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CColorCombo"; }

    // Appends colour (COLORREF) with its name; the item's data is the colour too.
    int AddColor(COLORREF colour, const wchar_t* name = L"");
    // The selected colour, or ComboItem::kNoColour without a selection.
    COLORREF GetCurColor() const;
    // Selects the first item of that colour; its index or -1.
    int SelectColor(COLORREF colour);
};

}  // namespace VKUI
