// MPaletteBar: a saturation bar. Like MPaletteBar2, but its picture holds one hue and
// lightness at every saturation, from 0 in the top row to 0.995 in the bottom row (200 rows),
// and Up and Down move the thumb of a focused bar.
#pragma once

#include "vkui/controls/MPaletteBar2.h"

namespace VKUI {

class MPaletteBar : public MPaletteBar2 {
public:
    MPaletteBar(MObject* parent, unsigned id, CRect rect, int visible = 1);
    const wchar_t* GetClassNameW() const override { return L"MPaletteBar"; }

protected:
    CSize BarSize() const override { return {160, 200}; }
    CRect BarSource() const override { return {0, 0, 160, 200}; }
    COLORREF BarPixel(int column, int row) const override;
    bool IsAxisKey(unsigned vk, int& dx, int& dy) const override;
};

}  // namespace VKUI
