/*
 * Saturation-bar variant of MPaletteBar2: it keeps all the input, picking and drawing logic and
 * overrides only the picture and the key axis. Each of the picture's 200 rows is filled with the
 * shared hue and lightness at that row's saturation, and Up/Down step the thumb.
 */
#include "vkui/controls/MPaletteBar.h"

#include <algorithm>

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
MControl* CreateMPaletteBar(const ControlArgs& a) {
    return new MPaletteBar(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"MPaletteBar", &CreateMPaletteBar);
}  // namespace

MPaletteBar::MPaletteBar(MObject* parent, unsigned id, CRect rect, int visible)
    : MPaletteBar2(parent, id, rect, visible) {}

COLORREF MPaletteBar::BarPixel(int, int row) const {
    // Row r becomes saturation r; the column is ignored, so each row is one flat colour and only
    // the rows differ.
    return BarColor(hue_, std::clamp(row, 0, 199), lightness_);
}

bool MPaletteBar::IsAxisKey(unsigned vk, int& dx, int& dy) const {
    dx = 0;
    // Steps are 2 pixels. Left and Right return false here and go to the base key handling.
    dy = vk == VK_UP ? -2 : vk == VK_DOWN ? 2 : 0;
    return dy != 0;
}

}  // namespace VKUI
