/*
 * Overrides MButton's drawing hooks so the button looks like a link. It draws no background unless
 * a picture is set, picks the text colour by state and underlines the title on hover.
 */
#include "vkui/controls/CTextButton.h"
#include "vkui/controls/ControlDrawing.h"

#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CTextButton", [](const ControlArgs& a) -> MControl* {
    return new CTextButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
}  // namespace

CTextButton::CTextButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                         int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

void CTextButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    // Without a picture nothing is drawn behind the title.
    if (image_)
        MButton::DrawBackground(hdc, rect, state);
}

ARGB CTextButton::TextColorFor(int state) const {
    switch (state) {
        case 1:
            // The alpha is forced opaque whatever kAccentColor holds.
            return kAccentColor | 0xFF000000u;
        case 2: {
            // The selection colour at three quarters of its brightness.
            ARGB c = kAccentColor;
            // Each channel is scaled by an integer three quarters: 200 becomes 150.
            auto dim = [&](int shift) { return (((c >> shift) & 0xFF) * 3 / 4) << shift; };
            return 0xFF000000u | dim(16) | dim(8) | dim(0);
        }
        case 3:
            return 0xFF808080;
        default:
            // State 0 and any unlisted state use the text colour.
            return textColour_;
    }
}

FontSpec CTextButton::TitleFont(int state) const {
    FontSpec font = GetFontSpec();
    if (state == 1)
        font.style |= FontStyleUnderline;
    return font;
}

}  // namespace VKUI
