// The thumb the colour pickers draw where the picked colour lies: two 8 x 8 anti-aliased
// rings, a grey one (ARGB 0xFE808080) and over it a white one (ARGB 0xFEFFFFFF) one pixel up
// and to the left, so the thumb reads on light and dark colours alike.
#pragma once

#include "vkui/core/DC.h"

namespace VKUI {

// The white ring's bounding box has its top-left corner at (x, y) (client coordinates).
void DrawPaletteThumb(HDC dc, double x, double y);

}  // namespace VKUI
