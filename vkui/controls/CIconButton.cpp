/*
 * Draws an icon followed by a left-aligned title. When there is no state picture, it draws its own
 * translucent rounded shade for states 1 and 2 and no background otherwise. With a picture, it
 * defers to MButton's background. The shared x cursor in DrawContent places the title after the
 * icon, so the title starts at the left inset whenever no icon is set.
 */
#include "vkui/controls/CIconButton.h"

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CIconButton", [](const ControlArgs& a) -> MControl* {
    return new CIconButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
constexpr int kIconLeft = 8;
constexpr int kGap = 6;
}  // namespace

CIconButton::CIconButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                         int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {
    hAlign_ = 0;
}

void CIconButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    if (image_) {
        MButton::DrawBackground(hdc, rect, state);
        return;
    }
    // Only states 1 and 2 get a shade, and state 1 is fainter than state 2; every other state
    // leaves the area unpainted.
    if (state == 1 || state == 2)
        MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), 4,
                                   state == 1 ? 0x18000000 : 0x30000000, 1, true);
}

void CIconButton::DrawContent(HDC& hdc, const CRect&, int state) {
    CRect area = ContentArea(state);
    int x = area.left + kIconLeft;
    if (icon_) {
        // The icon is centred vertically in the content area; its x is fixed, so with area.left 0
        // and a 16 px icon it spans 8..24 and the title starts at 30.
        int y = area.top + (area.Height() - iconHeight_) / 2;
        DrawIcon(hdc, CRect(x, y, x + iconWidth_, y + iconHeight_), state);
        x += iconWidth_ + kGap;
    }
    // Masking vAlign_ with 0xC keeps only the DT_VCENTER/DT_BOTTOM bits, so the configured
    // vertical alignment survives while horizontal alignment is forced to left.
    DrawTitle(hdc, CRect(x, area.top, area.right, area.bottom), title_, TextColorFor(state),
              TitleFont(state), DT_LEFT | (vAlign_ & 0xC) | DT_SINGLELINE);
}

}  // namespace VKUI
