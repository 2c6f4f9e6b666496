/*
 * Draws the picker thumb as two stroked circles of radius 3.5, centred 4 pixels in from their
 * corner. The grey circle is drawn a pixel down and right, under the white one.
 */
#include "vkui/controls/PaletteThumb.h"

#include <cairo.h>

#include <cmath>

#include "vkui/core/MRender.h"

namespace VKUI {

namespace {
void Ring(HDC dc, double x, double y, ARGB colour) {
    // The saver restores the line width and source changed below.
    DCSave save(dc);
    cairo_t* cr = dc->Cairo();
    cairo_new_path(cr);
    cairo_arc(cr, x + 4, y + 4, 3.5, 0, 2 * M_PI);
    MRender::SetSource(dc, colour);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}
}  // namespace

void DrawPaletteThumb(HDC dc, double x, double y) {
    if (!dc)
        return;
    Ring(dc, x + 1, y + 1, 0xFE808080);
    Ring(dc, x, y, 0xFEFFFFFF);
}

}  // namespace VKUI
