/*
 * Replaces only the row drawing of MListBox (icon, selection mark and text), with row height and
 * colours fixed in the constructor.
 */
#include "vkui/controls/LightListBox.h"

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
MControl* CreateLightListBox(const ControlArgs& a) {
    return new LightListBox(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"LightListBox", &CreateLightListBox);
}  // namespace

LightListBox::LightListBox(MObject* parent, unsigned id, CRect rect, int visible)
    : MListBox(parent, id, rect, visible) {
    itemHeight_ = 36;
    textColour_ = 0xFF141414;
    highlight_ = 0xFF39A5FF;
}

void LightListBox::DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state) {
    // Hover wins over selection when picking the icon frame.
    DrawIconFrame(dc, item, state.hovered ? 1 : state.selected ? 2 : 0, row.left + 36, row);
    DrawSelectionMark(dc, row, state.selected);
    int left = row.left + 36 + item.iconWidth + 6;
    // The text ends at row.left plus the control width (the 36, 6 and icon width cancel out),
    // capped at the row's right edge.
    int width = rect_.Width() - item.iconWidth - 42;
    DrawRowText(dc, CRect(left, row.top, std::min(row.right, left + width), row.bottom), item.text,
                state.hovered || state.selected ? highlight_ : textColour_, 0);
}

}  // namespace VKUI
