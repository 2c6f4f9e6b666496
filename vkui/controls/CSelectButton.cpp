/*
 * Renders a radio button as a push button. State values 4 and above mean selected, and state & 3
 * gives the mouse state. The background is a nine-grid frame from the state strip or the drawn
 * fallback. The title uses TextColorFor and shifts 1 px when pressed.
 */
#include "vkui/controls/CSelectButton.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CSelectButton", [](const ControlArgs& a) -> MControl* {
    return new CSelectButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
}  // namespace

CSelectButton::CSelectButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                             int visible, int enabled)
    : CRadioButton(parent, id, rect, title, visible, enabled) {
    // Sets hAlign_ to 1, unlike CIconButton.
    hAlign_ = 1;
}

void CSelectButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    if (image_ && imageWidth_ > 0) {
        // The frame index comes from the full state, selected included, and frameSize_ gives the
        // nine-grid border.
        MRender::DrawImageFrame(hdc, image_.get(), rect, StateFrame(state, frames_) * imageWidth_,
                                0, imageWidth_, imageHeight_, frameSize_);
        return;
    }
    // The fallback gets the mouse state and the selected flag separately.
    DrawFallbackButton(hdc, rect, state & 3, state >= 4);
}

ARGB CSelectButton::TextColorFor(int state) const {
    // Mouse state 3 gives grey text, selected or not.
    if ((state & 3) == 3)
        return 0xFF808080;
    // On the selection colour of the fallback look the text is white.
    return state >= 4 && !image_ ? 0xFFFFFFFF : textColour_;
}

void CSelectButton::DrawContent(HDC& hdc, const CRect& rect, int state) {
    CRect area = rect;
    // Pressed (mouse state 2) nudges the title 1 px right and down.
    if ((state & 3) == 2)
        area.OffsetRect(1, 1);
    DrawTitle(hdc, area, title_, TextColorFor(state), TitleFont(state), TitleFormat());
}

}  // namespace VKUI
