// Animated GIF output through giflib: frames drawn with Cairo, one shared palette, binary
// transparency, endless loop.
#pragma once

#include <functional>
#include <string>

typedef struct _cairo cairo_t;

namespace skingen {

// Draws `steps` frames of width x height logical pixels at `scale` with `draw` (given the
// frame index) and writes them as a looping GIF, each shown for `delayCs` hundredths of a
// second. Pixels more than half transparent become transparent; the others are laid on
// white, the colour of the windows the animation is shown in.
bool WriteAnimatedGif(const std::string& path, int width, int height, double scale, int steps,
                      int delayCs, const std::function<void(cairo_t*, int)>& draw);

}  // namespace skingen
