/*
 * Draws a help button, either from a picture strip or, with no picture, as a filled circle holding
 * a bold question mark. DrawBackground picks the strip frame through HelpFrame and stretches it
 * over the rect. DrawContent gives the base MButton the hover state in place of the pressed one.
 */
#include "vkui/controls/CHelpButton.h"
#include "vkui/controls/ControlDrawing.h"

#include <algorithm>

#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CHelpButton", [](const ControlArgs& a) -> MControl* {
    return new CHelpButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
// Normal, hover, (pressed shows hover), disabled.
int HelpFrame(int state, int frames) {
    // Disabled (3) uses frame 3 when the strip has four frames; otherwise it uses frame 0 drawn at
    // 0.45 opacity. Hover and pressed use frame 1, or frame 0 for a one-frame strip.
    if (state == 3)
        return frames >= 4 ? 3 : 0;
    return state == 1 || state == 2 ? std::min(1, frames - 1) : 0;
}
}  // namespace

CHelpButton::CHelpButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                         int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

void CHelpButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    if (image_ && imageWidth_ > 0) {
        MRender::DrawImage(hdc, image_.get(), rect, HelpFrame(state, frames_) * imageWidth_, 0,
                           imageWidth_, imageHeight_, state == 3 && frames_ < 4 ? 0.45 : 1.0);
        return;
    }
    // The circle's diameter is the shorter side, centred in the rect: a 40 x 24 rect gets a
    // 24-pixel circle at left + 8.
    int d = std::min(rect.Width(), rect.Height());
    CRect circle(rect.left + (rect.Width() - d) / 2, rect.top + (rect.Height() - d) / 2, 0, 0);
    circle.right = circle.left + d;
    circle.bottom = circle.top + d;
    ARGB colour = state == 3 ? 0xFEC8C8C8 : state ? kAccentColor : 0xFE8C8C8C;
    MRender::DrawRoundRectange(hdc, circle.left, circle.top, d, d, d / 2, colour, 1, true);
    // The mark is two thirds of the diameter, but never under 8.
    FontSpec font{GetFontSpec().face, std::max(8, d * 2 / 3), FontStyleBold};
    MRender::DrawTextW(hdc, circle, L"?", 0xFEFFFFFF, font, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The pressed look of a help button is its hover look: no text shift.
void CHelpButton::DrawContent(HDC& hdc, const CRect& rect, int state) {
    MButton::DrawContent(hdc, rect, state == 2 ? 1 : state);
}

}  // namespace VKUI
