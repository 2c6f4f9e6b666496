/*
 * Draws an MListBox with white text and a faint stripe behind odd unselected rows. The stripe is
 * painted before the base row drawing, so the base text and picture land on top.
 */
#include "vkui/controls/CRecordList.h"

#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"

namespace VKUI {

namespace {
MControl* CreateCRecordList(const ControlArgs& a) {
    return new CRecordList(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"CRecordList", &CreateCRecordList);
}  // namespace

CRecordList::CRecordList(MObject* parent, unsigned id, CRect rect, int visible)
    : MListBox(parent, id, rect, visible) {
    textColour_ = 0xFFFFFFFF;
}

void CRecordList::DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state) {
    // Every other row a faint stripe of the text colour.
    if (state.index % 2 == 1 && !state.selected)
        MRender::DrawColor(dc, row, (textColour_ & 0xFFFFFF) | 0x0F000000u);
    MListBox::DrawItem(dc, item, row, state);
}

}  // namespace VKUI
