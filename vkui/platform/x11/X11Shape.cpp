/*
 * Sets a window's bounding shape through the X Shape extension. It can build a rounded-rectangle
 * mask drawn into a 1-bit pixmap, turn the alpha channel of a BackBuffer into one rectangle per
 * run of opaque pixels, or remove the shape.
 */
#include "vkui/platform/x11/X11Shape.h"

#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "vkui/platform/BackBuffer.h"

namespace VKUI {

void CombineRoundShape(Display* dpy, ::Window w, int width, int height, int size, int op) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The corner diameter is clamped so the corners never exceed the window: width 100, height 30
    // and size 40 give d = 30.
    int d = std::min({size, width, height});
    Pixmap mask = XCreatePixmap(dpy, w, width, height, 1);
    GC gc = XCreateGC(dpy, mask, 0, nullptr);
    // The depth-1 mask is first cleared to 0 (outside), then inside pixels are painted with 1.
    XSetForeground(dpy, gc, 0);
    XFillRectangle(dpy, mask, gc, 0, 0, width, height);
    XSetForeground(dpy, gc, 1);
    // Two rectangles form a cross that leaves the four corners open; the circles below round them
    // off.
    XFillRectangle(dpy, mask, gc, d / 2, 0, width - d, height);
    XFillRectangle(dpy, mask, gc, 0, d / 2, width, height - d);
    XFillArc(dpy, mask, gc, 0, 0, d, d, 0, 360 * 64);
    // Placing the right and bottom circles at width + 1 - d shifts them one pixel outward. Width
    // 100 and d 20 put them at x 81.
    XFillArc(dpy, mask, gc, width + 1 - d, 0, d, d, 0, 360 * 64);
    XFillArc(dpy, mask, gc, 0, height + 1 - d, d, d, 0, 360 * 64);
    XFillArc(dpy, mask, gc, width + 1 - d, height + 1 - d, d, d, 0, 360 * 64);
    XShapeCombineMask(dpy, w, ShapeBounding, 0, 0, mask, op);
    XFreeGC(dpy, gc);
    XFreePixmap(dpy, mask);
}

void SetShapeFromAlpha(Display* dpy, ::Window w, BackBuffer& b, unsigned threshold) {
    // One rectangle per run of kept pixels in a row.
    std::vector<XRectangle> runs;
    b.Flush();
    for (int y = 0; y < b.PixelHeight(); ++y) {
        const std::uint32_t* row = b.Row(y);
        for (int x = 0; x < b.PixelWidth();) {
            // The top byte of each 32-bit pixel is taken as alpha.
            if ((row[x] >> 24) < threshold) {
                ++x;
                continue;
            }
            int start = x;
            while (x < b.PixelWidth() && (row[x] >> 24) >= threshold)
                ++x;
            // Each run becomes a rectangle one pixel high: kept pixels at x 3 to 7 on row 5 give
            // {3, 5, 5, 1}.
            runs.push_back({static_cast<short>(start), static_cast<short>(y),
                            static_cast<unsigned short>(x - start), 1});
        }
    }
    // With no runs, ShapeSet gives an empty shape and the whole window becomes invisible.
    XShapeCombineRectangles(dpy, w, ShapeBounding, 0, 0, runs.data(), static_cast<int>(runs.size()),
                            ShapeSet, Unsorted);
}

void ClearShape(Display* dpy, ::Window w) {
    // A None mask with ShapeSet removes the bounding shape, making the window rectangular again.
    XShapeCombineMask(dpy, w, ShapeBounding, 0, 0, None, ShapeSet);
}

}  // namespace VKUI
