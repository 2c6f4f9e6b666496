/*
 * Supplies the row drawing and press codes of VKListBox over MListBox, registered with the control
 * factory under its class name.
 */
#include "vkui/controls/VKListBox.h"

#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"

namespace VKUI {

namespace {
MControl* CreateVKListBox(const ControlArgs& a) {
    return new VKListBox(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"VKListBox", &CreateVKListBox);
}  // namespace

VKListBox::VKListBox(MObject* parent, unsigned id, CRect rect, int visible)
    : MListBox(parent, id, rect, visible) {
    itemHeight_ = 36;
    textColour_ = 0xFF141414;
    highlight_ = 0xFF39A5FF;
}

// Delete is tested before edit; this list has no import button.
long VKListBox::PressCode(CPoint inRow) const {
    if (delRect_.PtInRect(inRow))
        return 100;
    if (editRect_.PtInRect(inRow))
        return 200;
    return 0;
}

void VKListBox::DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state) {
    // During a rename only the selection mark and the rename frame are drawn, inset 2 pixels like
    // the text.
    if (state.editing) {
        DrawSelectionMark(dc, row, state.selected);
        DrawRenameFrame(dc, CRect(row.left + 2, row.top, row.right, row.bottom));
        return;
    }
    bool lit = state.hovered || state.selected;
    // The highlight colour fills the row faintly: the text, in that colour, stays readable.
    if (lit)
        MRender::DrawColor(dc, row, (highlight_ & 0xFFFFFF) | 0x26000000u);
    DrawSelectionMark(dc, row, state.selected);
    DrawRowText(dc, CRect(row.left + 2, row.top, row.right, row.bottom), item.text,
                lit ? highlight_ : textColour_, hAlign_ == 1 ? 1 : 0);
    // The buttons appear only on the hovered row.
    if (state.hovered)
        DrawButtons(dc, row, true, true, state.pointer, false);
}

}  // namespace VKUI
