// The colour pickers' HSL model, in the common formulation: hue, saturation and lightness in
// 0..1; channels 0..255 truncated to integers on the way back. The pickers keep hue as an
// integer 0..360 and saturation and lightness as integers 0..200 (the fraction times 200).
// Colours are COLORREF values (0x00BBGGRR).
#pragma once

#include "vkui/platform/Types.h"

namespace VKUI {

struct Hsl {
    double h = 0;
    double s = 0;
    double l = 0;
};

Hsl RgbToHsl(COLORREF colour);
COLORREF HslToRgb(double h, double s, double l);
// The pickers' integer scale: hue 0..360, saturation and lightness 0..200.
COLORREF HslToRgb(int hue360, int saturation200, int lightness200);
// What a picker stores for a colour: hue = H * 360, saturation = S * 200, lightness = L * 200,
// each truncated.
void ColourToPickerHsl(COLORREF colour, int& hue360, int& saturation200, int& lightness200);

}  // namespace VKUI
