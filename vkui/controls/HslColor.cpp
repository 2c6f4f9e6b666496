/*
 * Converts between COLORREF colours and HSL fractions, plus the pickers' integer scales; RgbToHsl
 * and the double HslToRgb do the work and the integer forms only rescale.
 */
#include "vkui/controls/HslColor.h"

#include <algorithm>

namespace VKUI {

namespace {

// Shifts by one at most, so inputs must lie within -1..2; hue offsets of plus or minus a third
// stay inside that.
double Wrap01(double v) {
    if (v < 0)
        v += 1;
    if (v > 1)
        v -= 1;
    return v;
}

double HueToRgb(double v1, double v2, double h) {
    h = Wrap01(h);
    if (6 * h < 1)
        return v1 + (v2 - v1) * 6 * h;
    if (2 * h < 1)
        return v2;
    if (3 * h < 2)
        return v1 + (v2 - v1) * (2.0 / 3.0 - h) * 6;
    return v1;
}

unsigned Channel(double v) {
    return static_cast<unsigned>(std::clamp(255.0 * v, 0.0, 255.0));
}

}  // namespace

Hsl RgbToHsl(COLORREF colour) {
    double r = GetRValue(colour) / 255.0, g = GetGValue(colour) / 255.0,
           b = GetBValue(colour) / 255.0;
    double max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
    Hsl out;
    out.l = (max + min) / 2;
    if (delta == 0)
        return out;
    // Example: pure red gives max 1, min 0, l 0.5, s 1 and dB - dG = 0, so hue 0.
    out.s = out.l < 0.5 ? delta / (max + min) : delta / (2 - max - min);
    double dR = ((max - r) / 6 + delta / 2) / delta;
    double dG = ((max - g) / 6 + delta / 2) / delta;
    double dB = ((max - b) / 6 + delta / 2) / delta;
    if (r == max)
        out.h = dB - dG;
    else if (g == max)
        out.h = 1.0 / 3.0 + dR - dB;
    else
        out.h = 2.0 / 3.0 + dG - dR;
    out.h = Wrap01(out.h);
    return out;
}

COLORREF HslToRgb(double h, double s, double l) {
    if (s == 0) {
        unsigned grey = Channel(l);
        return RGB(grey, grey, grey);
    }
    // Example back: h 0, s 1, l 0.5 give v2 1 and v1 0, so red reads 1, green 0, and blue 0
    // because hue 2/3 falls through to v1.
    double v2 = l < 0.5 ? l * (1 + s) : l + s - s * l;
    double v1 = 2 * l - v2;
    return RGB(Channel(HueToRgb(v1, v2, h + 1.0 / 3.0)), Channel(HueToRgb(v1, v2, h)),
               Channel(HueToRgb(v1, v2, h - 1.0 / 3.0)));
}

COLORREF HslToRgb(int hue360, int saturation200, int lightness200) {
    return HslToRgb(hue360 / 360.0, saturation200 / 200.0, lightness200 / 200.0);
}

void ColourToPickerHsl(COLORREF colour, int& hue360, int& saturation200, int& lightness200) {
    Hsl v = RgbToHsl(colour);
    // Truncation: a hue of 0.999 becomes 359 and a lightness of 0.5 becomes 100.
    hue360 = static_cast<int>(v.h * 360);
    saturation200 = static_cast<int>(v.s * 200);
    lightness200 = static_cast<int>(v.l * 200);
}

}  // namespace VKUI
