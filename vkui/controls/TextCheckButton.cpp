/*
 * Draws a check button as its title only. TextColorFor and TitleFont derive the colour and style
 * from the state, whose low two bits give 1 for hover and 3 for disabled, while a value of 4 or
 * more marks it checked. DrawContent passes both to DrawTitle.
 */
#include "vkui/controls/TextCheckButton.h"
#include "vkui/controls/ControlDrawing.h"

#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"TextCheckButton", [](const ControlArgs& a) -> MControl* {
    return new TextCheckButton(a.parent, a.id, a.rect, a.title, a.p1, 1);
});
}  // namespace

TextCheckButton::TextCheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                                 int visible, int enabled)
    : CCheckButton(parent, id, rect, title, visible, enabled) {}

ARGB TextCheckButton::TextColorFor(int state) const {
    // Disabled wins over checked, so state 7 is drawn grey.
    if ((state & 3) == 3)
        return 0xFF808080;
    // Checked text uses the accent colour with its alpha forced to opaque.
    return state >= 4 ? (kAccentColor | 0xFF000000u) : textColour_;
}

FontSpec TextCheckButton::TitleFont(int state) const {
    FontSpec font = GetFontSpec();
    // Checked and hovered can combine, so state 5 is bold and underlined.
    if (state >= 4)
        font.style |= FontStyleBold;
    if ((state & 3) == 1)
        font.style |= FontStyleUnderline;
    return font;
}

void TextCheckButton::DrawContent(HDC& hdc, const CRect& rect, int state) {
    DrawTitle(hdc, rect, title_, TextColorFor(state), TitleFont(state), TitleFormat());
}

}  // namespace VKUI
