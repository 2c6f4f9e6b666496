/*
 * Adds colour handling on MComboBox; colours are masked to 24 bits both when added and when
 * searched for, so lookups match.
 */
#include "vkui/controls/CColorCombo.h"

namespace VKUI {

CColorCombo::CColorCombo(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MComboBox(parent, id, rect, visible, enabled) {}

int CColorCombo::AddColor(COLORREF colour, const wchar_t* name) {
    colour &= 0xFFFFFF;
    // The colour is stored both as the item's data and as its swatch colour.
    return AddItem(name, static_cast<long>(colour), L"", colour);
}

COLORREF CColorCombo::GetCurColor() const {
    return sel_ >= 0 ? items_[sel_].colour : ComboItem::kNoColour;
}

int CColorCombo::SelectColor(COLORREF colour) {
    colour &= 0xFFFFFF;
    // Linear search; the first item with the colour wins.
    for (int i = 0; i < GetItemCount(); ++i)
        if (items_[i].colour == colour) {
            SetCurSel(i);
            return i;
        }
    return -1;
}

}  // namespace VKUI
