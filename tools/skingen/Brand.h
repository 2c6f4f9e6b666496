// The program's mark (the rounded square with the V) in its sizes, the colour wheel of the
// colour picker, and the frames of the loading animation.
#pragma once

#include "Draw.h"

namespace skingen {

// The mark filling the square (x, y, size, size).
void DrawMark(cairo_t* cr, double x, double y, double size);

// The colour the picker's wheel shows at (dx, dy) logical pixels from its centre (y down),
// for a wheel of the given radius: hue turns counter-clockwise from red on the right,
// saturation grows from the centre to the rim, lightness is one half. Channels 0..255,
// computed with the picker's HSL model (truncated to integers).
struct WheelRgb {
    int r, g, b;
};
WheelRgb WheelColourAt(double dx, double dy, double radius);

// One frame (0 <= phase < 1) of the loading spinner in the square (0, 0, size, size).
void DrawSpinnerFrame(cairo_t* cr, double size, double phase);

}  // namespace skingen
