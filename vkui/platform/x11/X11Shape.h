// Window shapes of the X11 backend (the X Shape extension), in device pixels.
#pragma once

#include <X11/Xlib.h>

namespace VKUI {

class BackBuffer;

// Combines (op: ShapeSet, ShapeIntersect ...) a rounded rectangle of width x height with
// corner ellipses of size x size, one pixel larger on the right and bottom (as the dialogs'
// rounded regions are), into the window's bounding shape.
void CombineRoundShape(Display* dpy, ::Window w, int width, int height, int size, int op);
// Sets the window's bounding shape to the pixels of the buffer whose alpha is at least
// threshold: what a layered window shows when no compositor blends its alpha.
void SetShapeFromAlpha(Display* dpy, ::Window w, BackBuffer& buffer, unsigned threshold);
// Removes any bounding shape.
void ClearShape(Display* dpy, ::Window w);

}  // namespace VKUI
