// The monitors of an X screen and their work areas, for popups that open on one monitor.
// Only the query is visible here: Xlib and RandR headers stay in the .cpp.
#pragma once

#include <vector>

#include "vkui/platform/Types.h"

struct _XDisplay;

namespace VKUI {

// The work area of every monitor of `screen` in root-window pixels, the primary monitor first:
// each RandR monitor (or active CRTC on servers without monitor objects) cut to the window
// manager's work area (_NET_WORKAREA of the current desktop) where the two overlap. Without
// RandR, the whole screen cut the same way.
std::vector<CRect> QueryScreenWorkAreas(_XDisplay* dpy, int screen);

}  // namespace VKUI
