/*
 * Supplies the row drawing and press codes of UserLightListBox over MListBox; the factory entry
 * builds it by class name, with p1 as the visible flag.
 */
#include "vkui/controls/UserLightListBox.h"

#include <algorithm>

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
MControl* CreateUserLightListBox(const ControlArgs& a) {
    return new UserLightListBox(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"UserLightListBox", &CreateUserLightListBox);
}  // namespace

UserLightListBox::UserLightListBox(MObject* parent, unsigned id, CRect rect, int visible)
    : MListBox(parent, id, rect, visible) {
    // Taller rows and dark text with a blue highlight; renaming is enabled from construction.
    itemHeight_ = 36;
    textColour_ = 0xFF141414;
    highlight_ = 0xFF39A5FF;
    editEnabled_ = 1;
}

// Buttons are tested in the order delete, edit, import, so where rects overlap the first one wins.
long UserLightListBox::PressCode(CPoint inRow) const {
    if (delRect_.PtInRect(inRow))
        return 100;
    if (editRect_.PtInRect(inRow))
        return 200;
    if (importRect_.PtInRect(inRow))
        return 300;
    return 0;
}

void UserLightListBox::DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state) {
    // While renaming, the row shows its icon, buttons and rename frame, but no text.
    if (state.editing) {
        DrawIconFrame(dc, item, item.check ? 1 : 0, row.left + 10, row);
        DrawButtons(dc, row, false, false, state.pointer, true);
        DrawRenameFrame(dc, row);
        return;
    }
    // Frame 1 for a checked row wins over frame 2 for a hovered one.
    DrawIconFrame(dc, item, item.check ? 1 : state.hovered ? 2 : 0, row.left + 10, row);
    DrawButtons(dc, row, state.hovered, false, state.pointer, true);
    DrawSelectionMark(dc, row, state.selected);
    // Text starts past the icon: a 24-pixel icon in a row at x 0 puts it at 40. It ends no later
    // than the control width minus 90 from there.
    int left = row.left + item.iconWidth + 16;
    int right = left + rect_.Width() - 90;
    // The buttons are always shown: the text ends before the first of them.
    for (const CRect& b : {delRect_, editRect_, importRect_})
        if (!b.IsRectEmpty())
            right = std::min(right, row.left + b.left - 4);
    DrawRowText(dc, CRect(left, row.top, std::min(right, row.right), row.bottom), item.text,
                item.check || state.hovered ? highlight_ : textColour_, 0);
}

}  // namespace VKUI
