/*
 * Holds a table of named pictograms drawn on a 24-unit grid and draws any one by name at a given
 * position and size. DrawGlyph looks the name up in the table that Glyphs builds once. It makes a
 * Pen that saves the context and maps the grid onto a size-pixel square at (x, y), then runs the
 * entry's function on it. The Pen's destructor restores the context when the call ends. Entries
 * build paths with the Pen's move, line and curve calls or directly on its context, and stroke or
 * fill them in the Pen's colour and line width.
 */
#include "Glyphs.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>

namespace skingen {

namespace {

// A pen on the 24-unit grid of one pictogram.
class Pen {
public:
    // Scaling by size / 24 makes the grid's 0..24 span size pixels, and the line width is divided
    // by that scale so strokes come out strokePx wide. Size 16 and strokePx 1.5 give 2.25 grid
    // units, which is 1.5 pixels.
    Pen(cairo_t* cr, double x, double y, double size, const Colour& c, double strokePx)
        : cr_(cr), colour_(c) {
        // This save pairs with the restore in the destructor, which undoes the transform, colour,
        // width, caps and joins set below.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, size / 24.0, size / 24.0);
        cairo_set_line_width(cr, strokePx * 24.0 / size);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr, c);
        // The current path is not part of Cairo's saved state, so any path the caller left is
        // discarded before drawing starts.
        cairo_new_path(cr);
    }
    ~Pen() { cairo_restore(cr_); }

    cairo_t* Cr() const { return cr_; }
    // M, L and C only extend the path. Nothing appears until Stroke or Fill, which also clear the
    // path.
    void M(double x, double y) { cairo_move_to(cr_, x, y); }
    void L(double x, double y) { cairo_line_to(cr_, x, y); }
    void C(double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
    }
    void Z() { cairo_close_path(cr_); }
    // Line, Poly, Circle, Arc, ArcArrow, Head and Rect stroke at once; FillPoly, Disc and FillRect
    // fill at once.
    void Line(double x1, double y1, double x2, double y2) {
        M(x1, y1);
        L(x2, y2);
        Stroke();
    }
    // The first point starts a new sub-path and the rest are joined to it; closed also joins the
    // last point back to the first.
    void Poly(std::initializer_list<std::pair<double, double>> pts, bool closed = false) {
        bool first = true;
        for (auto [x, y] : pts) {
            first ? M(x, y) : L(x, y);
            first = false;
        }
        if (closed)
            Z();
        Stroke();
    }
    void FillPoly(std::initializer_list<std::pair<double, double>> pts) {
        bool first = true;
        for (auto [x, y] : pts) {
            first ? M(x, y) : L(x, y);
            first = false;
        }
        Z();
        Fill();
    }
    void Circle(double cx, double cy, double r) {
        // A new sub-path stops cairo_arc from drawing a line from the current point to the
        // circle's start.
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
        Stroke();
    }
    void Disc(double cx, double cy, double r) {
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
        Fill();
    }
    // Arc by degrees, clockwise on screen from a0 to a1.
    void Arc(double cx, double cy, double r, double a0, double a1) {
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, cx, cy, r, a0 * M_PI / 180, a1 * M_PI / 180);
        Stroke();
    }
    // An arc with an arrowhead at its end; clockwise on screen when a1 > a0.
    void ArcArrow(double cx, double cy, double r, double a0, double a1) {
        cairo_new_sub_path(cr_);
        // Cairo angles grow clockwise on screen because y points down. When a1 < a0, the arc is
        // drawn counterclockwise with cairo_arc_negative.
        if (a1 > a0)
            cairo_arc(cr_, cx, cy, r, a0 * M_PI / 180, a1 * M_PI / 180);
        else
            cairo_arc_negative(cr_, cx, cy, r, a0 * M_PI / 180, a1 * M_PI / 180);
        Stroke();
        double t = a1 * M_PI / 180;
        double px = cx + r * std::cos(t), py = cy + r * std::sin(t);
        // (-sin t, cos t) is the direction of clockwise travel at angle t, and it is reversed for
        // a counterclockwise arc so the head points the way the arc goes. For reset, the arc ends
        // at -420 degrees, the same point as -60, which is (15.75, 5.5), heading up and to the
        // left.
        double dx = -std::sin(t), dy = std::cos(t);  // clockwise travel
        if (a1 < a0)
            dx = -dx, dy = -dy;
        Head(px, py, dx, dy, 3.2);
    }
    // A chevron arrowhead at (x, y) pointing along (dx, dy).
    void Head(double x, double y, double dx, double dy, double len) {
        // The direction is normalised, so its length does not matter, but it must not be zero.
        double n = std::hypot(dx, dy);
        dx /= n, dy /= n;
        const double c = std::cos(0.75), s = std::sin(0.75);
        // Each wing is the direction turned 0.75 radians one way or the other and reversed, so
        // both wings trail behind the tip. Head(20.5, 18.5, 1, 0, 3) puts the wings at about
        // (18.3, 16.45) and (18.3, 20.55).
        double lx = -(dx * c - dy * s) * len, ly = -(dx * s + dy * c) * len;
        double rx = -(dx * c + dy * s) * len, ry = -(-dx * s + dy * c) * len;
        M(x + lx, y + ly);
        L(x, y);
        L(x + rx, y + ry);
        Stroke();
    }
    void Rect(double x, double y, double w, double h, double r) {
        // RoundRectPath clamps the corners to half the shorter side.
        RoundRectPath(cr_, {x, y, w, h}, r);
        Stroke();
    }
    void FillRect(double x, double y, double w, double h, double r) {
        RoundRectPath(cr_, {x, y, w, h}, r);
        Fill();
    }
    void Stroke() { cairo_stroke(cr_); }
    void Fill() { cairo_fill(cr_); }

private:
    cairo_t* cr_;
    Colour colour_;
};

using GlyphFn = std::function<void(Pen&)>;

// Draws a four-point star with tips r from the centre. Both control points of each curve sit at
// (±k, ±k) with k = 0.18 r, pulling the sides in towards the centre.
void Sparkle(Pen& p, double cx, double cy, double r, bool fill) {
    double k = r * 0.18;
    p.M(cx, cy - r);
    cairo_curve_to(p.Cr(), cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(p.Cr(), cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(p.Cr(), cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(p.Cr(), cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    p.Z();
    fill ? p.Fill() : p.Stroke();
}

void Keys2x2(Pen& p, int litMask) {
    const double pos[4][2] = {{4, 4}, {13, 4}, {4, 13}, {13, 13}};
    for (int i = 0; i < 4; ++i) {
        if (litMask & (1 << i))
            p.FillRect(pos[i][0] - 0.75, pos[i][1] - 0.75, 8.5, 8.5, 2);
        else
            p.Rect(pos[i][0], pos[i][1], 7, 7, 1.6);
    }
}

// Draws an open tray: down the left side, round both bottom corners with radius-2 arcs, and up the
// right side, leaving the top open.
void Tray(Pen& p) {
    p.M(4, 14);
    p.L(4, 18);
    cairo_arc_negative(p.Cr(), 6, 18, 2, M_PI, M_PI / 2);
    p.L(18, 20);
    cairo_arc_negative(p.Cr(), 18, 18, 2, M_PI / 2, 0);
    p.L(20, 14);
    p.Stroke();
}

// A stem with a filled arrowhead on top and a disc at its foot, plus a branch to a disc on the
// left and another to a small square on the right.
void Usb(Pen& p) {
    p.Line(12, 4.5, 12, 18);
    p.FillPoly({{12, 2}, {9.6, 5.6}, {14.4, 5.6}});
    p.Disc(12, 19.3, 2.1);
    p.Poly({{12, 14.5}, {7.5, 12}, {7.5, 9.5}});
    p.Disc(7.5, 8.3, 1.6);
    p.Poly({{12, 12.5}, {16.5, 10}, {16.5, 8}});
    p.FillRect(15.1, 5.4, 2.8, 2.8, 0.3);
}

// Built once, on the first call, and shared by every later lookup. The keys are sorted, so
// GlyphNames lists the names in ascending order.
const std::map<std::string, GlyphFn>& Glyphs() {
    static const std::map<std::string, GlyphFn> kGlyphs = {
        // Window and title-bar controls.
        {"close", [](Pen& p) { p.Line(6.5, 6.5, 17.5, 17.5), p.Line(17.5, 6.5, 6.5, 17.5); }},
        {"minimise", [](Pen& p) { p.Line(6, 12, 18, 12); }},
        {"menu", [](Pen& p) { p.Line(5, 7, 19, 7), p.Line(5, 12, 19, 12), p.Line(5, 17, 19, 17); }},
        {"bell",
         [](Pen& p) {
             p.M(6, 16.5);
             p.L(6, 11);
             // The arc from π to 2π is the upper half of the circle, forming the dome between the
             // two sides.
             cairo_arc(p.Cr(), 12, 11, 6, M_PI, 2 * M_PI);
             p.L(18, 16.5);
             p.L(19.5, 18);
             p.L(4.5, 18);
             p.Z();
             p.Stroke();
             p.M(10, 20.5);
             // Going counterclockwise from π to 0 passes below the centre, so this bowl hangs
             // under the rim.
             cairo_arc_negative(p.Cr(), 12, 20.5, 2, M_PI, 0);
             p.Stroke();
         }},
        {"book",
         [](Pen& p) {
             // Two pages meet at a spine at x = 12. Each page's outer edge is a curve along the
             // top and the bottom, joined by a straight side.
             p.M(12, 6.5);
             p.C(10, 5, 6.5, 4.5, 3.5, 5.5);
             p.L(3.5, 18.5);
             p.C(6.5, 17.5, 10, 18, 12, 19.5);
             p.C(14, 18, 17.5, 17.5, 20.5, 18.5);
             p.L(20.5, 5.5);
             p.C(17.5, 4.5, 14, 5, 12, 6.5);
             p.Z();
             p.Stroke();
             p.Line(12, 6.5, 12, 19.5);
         }},
        {"usb", [](Pen& p) { Usb(p); }},
        {"usb-off",
         [](Pen& p) {
             Usb(p);
             // The slash is drawn after the whole usb glyph, on top of it.
             p.Line(4, 4, 20, 20);
         }},
        {"home",
         [](Pen& p) {
             p.Poly({{3.5, 11.5}, {12, 4}, {20.5, 11.5}});
             p.Poly({{6, 9.5}, {6, 20}, {18, 20}, {18, 9.5}});
             p.Poly({{10, 20}, {10, 14.5}, {14, 14.5}, {14, 20}});
         }},
        {"people",
         [](Pen& p) {
             p.Circle(9, 8.5, 3.2);
             p.M(3, 19.5);
             p.C(3, 15.8, 5.7, 13.8, 9, 13.8);
             p.C(12.3, 13.8, 15, 15.8, 15, 19.5);
             p.Stroke();
             // This head is an open arc from -120 to 100 degrees, with the gap on the side facing
             // the first head.
             p.Arc(16.5, 9, 2.6, -120, 100);
             p.M(17, 13.8);
             p.C(19.5, 14, 21, 16, 21, 19);
             p.Stroke();
         }},
        {"chat",
         [](Pen& p) {
             RoundRectPath(p.Cr(), {3, 4, 13, 9.5}, 2.2);
             p.Stroke();
             p.Poly({{6.5, 13.5}, {6.5, 16.5}, {9.5, 13.5}});
             // The second bubble is stroked as an open path, so no line is drawn back from its
             // last point to its first.
             p.M(18.5, 9);
             cairo_arc(p.Cr(), 18.8, 11.2, 2.2, -M_PI / 2, 0);
             p.L(21, 15.5);
             cairo_arc(p.Cr(), 18.8, 15.5, 2.2, 0, M_PI / 2);
             p.L(18, 17.7);
             p.L(18, 20.5);
             p.L(15, 17.7);
             p.L(11.5, 17.7);
             cairo_arc(p.Cr(), 11.5, 15.5, 2.2, M_PI / 2, M_PI);
             p.Stroke();
         }},
        {"chevron-up",
         [](Pen& p) {
             p.Poly({{6.5, 15}, {12, 9.5}, {17.5, 15}});
         }},
        {"chevron-down",
         [](Pen& p) {
             p.Poly({{6.5, 9.5}, {12, 15}, {17.5, 9.5}});
         }},
        {"chevron-right",
         [](Pen& p) {
             p.Poly({{9.5, 6.5}, {15, 12}, {9.5, 17.5}});
         }},
        {"text-en", [](Pen&) {}},  // drawn as type by the painter
        {"text-zh", [](Pen&) {}},
        // Editing and files.
        {"trash",
         [](Pen& p) {
             p.Line(4, 7, 20, 7);
             p.Poly({{9, 7}, {9, 4.5}, {15, 4.5}, {15, 7}});
             p.Poly({{6, 7}, {7.2, 20}, {16.8, 20}, {18, 7}});
             p.Line(10, 11, 10, 16.5), p.Line(14, 11, 14, 16.5);
         }},
        {"pencil",
         [](Pen& p) {
             p.Poly({{14.5, 5.5}, {18.5, 9.5}, {9, 19}, {5, 19}, {5, 15}}, true);
             p.Line(12.5, 7.5, 16.5, 11.5);
         }},
        {"pencil-line",
         [](Pen& p) {
             p.Poly({{13.5, 4}, {17, 7.5}, {9, 15.5}, {5.5, 15.5}, {5.5, 12}}, true);
             p.Line(11.5, 6, 15, 9.5);
             p.Line(11, 19.5, 19.5, 19.5);
         }},
        {"export",
         [](Pen& p) {
             Tray(p);
             p.Line(12, 15, 12, 4);
             p.Poly({{7.5, 8.5}, {12, 4}, {16.5, 8.5}});
         }},
        {"import",
         [](Pen& p) {
             Tray(p);
             p.Line(12, 4, 12, 15);
             p.Poly({{7.5, 10.5}, {12, 15}, {16.5, 10.5}});
         }},
        {"plus", [](Pen& p) { p.Line(12, 5, 12, 19), p.Line(5, 12, 19, 12); }},
        {"plus-square",
         [](Pen& p) {
             p.Rect(4, 4, 16, 16, 3.5);
             p.Line(12, 8.5, 12, 15.5), p.Line(8.5, 12, 15.5, 12);
         }},
        {"check",
         [](Pen& p) {
             p.Poly({{5.5, 12.5}, {10, 17}, {18.5, 7.5}});
         }},
        {"dot", [](Pen& p) { p.Disc(12, 12, 5); }},
        {"stop", [](Pen& p) { p.FillRect(7.5, 7.5, 9, 9, 1.8); }},
        {"reset",
         [](Pen& p) {
             // Runs counterclockwise through 300 degrees from -120 round to -420, leaving a gap
             // across the top between the start and the arrowhead.
             p.ArcArrow(12, 12, 7.5, -120, -420);
             p.Disc(12, 12, 1.7);
         }},
        {"reset-all",
         [](Pen& p) {
             // Two clockwise 140-degree arcs, one over the top from left to right and one under
             // the bottom from right to left, each ending in an arrowhead.
             p.ArcArrow(12, 12, 7.5, 200, 340);
             p.ArcArrow(12, 12, 7.5, 20, 160);
         }},
        {"layers",
         [](Pen& p) {
             p.Poly({{12, 4.5}, {20, 9}, {12, 13.5}, {4, 9}}, true);
             p.Poly({{4, 14}, {12, 18.5}, {20, 14}});
         }},
        {"floppy",
         [](Pen& p) {
             p.M(6, 4);
             p.L(16, 4);
             p.L(20, 8);
             p.L(20, 18);
             cairo_arc(p.Cr(), 18, 18, 2, 0, M_PI / 2);
             p.L(6, 20);
             cairo_arc(p.Cr(), 6, 18, 2, M_PI / 2, M_PI);
             p.L(4, 6);
             cairo_arc(p.Cr(), 6, 6, 2, M_PI, 1.5 * M_PI);
             p.Z();
             p.Stroke();
             // The open polylines end on the outline, so each one closes off a panel of it.
             p.Poly({{8, 20}, {8, 14}, {16, 14}, {16, 20}});
             p.Poly({{8, 4}, {8, 8}, {14, 8}});
         }},
        // Music page.
        {"speaker",
         [](Pen& p) {
             // The cone is a closed six-point outline, and the two arcs from -50 to 50 degrees are
             // concentric on its right.
             p.Poly({{4, 9.5}, {7.5, 9.5}, {12, 5.5}, {12, 18.5}, {7.5, 14.5}, {4, 14.5}}, true);
             p.Arc(13, 12, 3.5, -50, 50);
             p.Arc(13, 12, 7, -50, 50);
         }},
        {"picture",
         [](Pen& p) {
             p.Rect(3.5, 5, 17, 14, 2.5);
             p.Poly({{3.8, 17}, {9.5, 11.5}, {13, 15}, {15.5, 12.5}, {20.2, 17}});
             p.Disc(15.5, 9, 1.6);
         }},
        {"equalizer",
         [](Pen& p) {
             p.Line(4.5, 13, 4.5, 19.5), p.Line(8.5, 7.5, 8.5, 19.5);
             p.Line(12.5, 10.5, 12.5, 19.5), p.Line(16.5, 4.5, 16.5, 19.5);
             p.Line(20.5, 12, 20.5, 19.5);
         }},
        // Page tiles.
        {"key-click",
         [](Pen& p) {
             // A keycap seen slightly from the front, and the pointer that clicks it. The
             // keycap's lines stop short of the pointer: they are clipped by a larger copy of
             // it (a clip, not an erase, so that documents keep the pictogram as vectors).
             cairo_t* cr = p.Cr();
             const std::pair<double, double> pointer[] = {{13.5, 11.5}, {13.5, 22},   {16.2, 19.6},
                                                          {18, 23},     {19.8, 22.1}, {18, 18.8},
                                                          {21.5, 18.8}};
             double cx = 0, cy = 0;
             for (auto [x, y] : pointer)
                 cx += x / 7, cy += y / 7;
             cairo_save(cr);
             // Under the even-odd rule, the enlarged pointer lies inside two boundaries, this
             // rectangle and its own outline, so it falls outside the clip. The rectangle covers
             // the whole grid with a margin.
             cairo_rectangle(cr, -2, -2, 28, 28);
             for (std::size_t i = 0; i < 7; ++i) {
                 auto [x, y] = pointer[i];
                 x = cx + (x - cx) * 1.5, y = cy + (y - cy) * 1.5;
                 i == 0 ? p.M(x, y) : p.L(x, y);
             }
             p.Z();
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             // Clipping consumes the path, so the keycap's paths start fresh.
             cairo_clip(cr);
             RoundRectPath(cr, {2.5, 4, 15, 14}, 3);
             p.Stroke();
             RoundRectPath(cr, {5, 5.5, 10, 8.5}, 2);
             p.Stroke();
             // Restoring lifts the clip before the pointer is stroked at its normal size. This
             // save and restore sit inside the Pen's own.
             cairo_restore(cr);
             for (std::size_t i = 0; i < 7; ++i)
                 i == 0 ? p.M(pointer[i].first, pointer[i].second)
                        : p.L(pointer[i].first, pointer[i].second);
             p.Z();
             p.Stroke();
         }},
        {"bulb",
         [](Pen& p) {
             p.M(9.2, 16.5);
             p.C(9.2, 14.3, 6, 12.8, 6, 9.5);
             // An upper half circle joins the two curves that narrow down to the neck.
             cairo_arc(p.Cr(), 12, 9.5, 6, M_PI, 2 * M_PI);
             p.C(18, 12.8, 14.8, 14.3, 14.8, 16.5);
             p.Z();
             p.Stroke();
             p.Line(9.7, 19.5, 14.3, 19.5);
             p.Line(10.8, 22, 13.2, 22);
             p.Poly({{10.5, 12.5}, {12, 11}, {13.5, 12.5}});
         }},
        {"sliders",
         [](Pen& p) {
             // Each row is a track broken by a knob, with segments stopping 2.2 from the knob's
             // centre, exactly at its edge: 7 and 11.4 around 9.2.
             p.Line(4, 7, 7, 7), p.Circle(9.2, 7, 2.2), p.Line(11.4, 7, 20, 7);
             p.Line(4, 12, 12.6, 12), p.Circle(14.8, 12, 2.2), p.Line(17, 12, 20, 12);
             p.Line(4, 17, 4.6, 17), p.Circle(6.8, 17, 2.2), p.Line(9, 17, 20, 17);
         }},
        {"music",
         [](Pen& p) {
             p.Poly({{9, 17.5}, {9, 5.5}, {19, 3.5}, {19, 15.5}});
             p.Circle(6.5, 17.5, 2.5);
             p.Circle(16.5, 15.5, 2.5);
             p.Line(9, 9.5, 19, 7.5);
         }},
        // Lighting effects, one per effect picture.
        {"fx-continued", [](Pen& p) { Keys2x2(p, 0xF); }},
        {"fx-singleon", [](Pen& p) { Keys2x2(p, 0x2); }},
        {"fx-singleoff", [](Pen& p) { Keys2x2(p, 0xD); }},
        {"fx-glittering",
         [](Pen& p) {
             Sparkle(p, 10, 14, 7, false);
             Sparkle(p, 18.5, 5.5, 3, true);
             p.Disc(19, 18, 1.3);
         }},
        {"fx-breathing",
         [](Pen& p) {
             p.M(2.5, 17);
             p.C(6, 17, 7, 5.5, 12, 5.5);
             p.C(17, 5.5, 18, 17, 21.5, 17);
             p.Stroke();
             p.Line(4, 20.5, 20, 20.5);
         }},
        {"fx-spectrum",
         [](Pen& p) {
             p.Circle(12, 12, 8.5);
             for (int i = 0; i < 3; ++i) {
                 // Three diameters 60 degrees apart, starting at 30 degrees, split the circle into
                 // six parts.
                 double a = i * M_PI / 3 + M_PI / 6;
                 p.Line(12 - 8.5 * std::cos(a), 12 - 8.5 * std::sin(a), 12 + 8.5 * std::cos(a),
                        12 + 8.5 * std::sin(a));
             }
         }},
        {"fx-outward",
         [](Pen& p) {
             p.Disc(12, 12, 2);
             // Arcs of 80 degrees on each side, at two radii, leave the top and bottom open.
             p.Arc(12, 12, 5.5, -40, 40), p.Arc(12, 12, 5.5, 140, 220);
             p.Arc(12, 12, 9.5, -40, 40), p.Arc(12, 12, 9.5, 140, 220);
         }},
        {"fx-adrift",
         [](Pen& p) {
             p.Circle(7, 16.5, 3.5);
             p.Circle(14.5, 10, 2.4);
             p.Circle(19.5, 4.8, 1.3);
             p.Disc(4, 8, 1);
             p.Disc(19, 16, 1);
         }},
        {"fx-rotating",
         [](Pen& p) {
             for (int i = 0; i < 4; ++i) {
                 cairo_save(p.Cr());
                 cairo_translate(p.Cr(), 12, 12);
                 cairo_rotate(p.Cr(), i * M_PI / 2);
                 // Each blade is a closed triangle from the centre, turned a further quarter turn
                 // each time about (12, 12). Saving and restoring keep the rotations from adding
                 // up.
                 p.Poly({{0, 0}, {0, -8.5}, {5, -5}}, true);
                 cairo_restore(p.Cr());
             }
         }},
        {"fx-explode",
         [](Pen& p) {
             p.Disc(12, 12, 2.4);
             for (int i = 0; i < 8; ++i) {
                 // Eight rays 45 degrees apart, each running from radius 5.5 out to 9.5.
                 double a = i * M_PI / 4;
                 p.Line(12 + 5.5 * std::cos(a), 12 + 5.5 * std::sin(a), 12 + 9.5 * std::cos(a),
                        12 + 9.5 * std::sin(a));
             }
         }},
        {"fx-launch",
         [](Pen& p) {
             p.Line(12, 18, 12, 4);
             p.Poly({{7.5, 8.5}, {12, 4}, {16.5, 8.5}});
             p.Line(6.5, 21, 9, 18.5);
             p.Line(17.5, 21, 15, 18.5);
             // A zero-length segment, which Cairo draws as a dot with the Pen's round caps.
             p.Line(12, 21.5, 12, 21.5);
         }},
        // Pictograms for effects whose name the ones above do not show.
        {"fx-colorful",
         [](Pen& p) {
             p.Circle(9, 9.5, 5.5);
             p.Circle(15, 9.5, 5.5);
             p.Circle(12, 14.8, 5.5);
         }},
        {"fx-fallen-flowers",
         [](Pen& p) {
             // Five petal circles of radius 0.62 r at 72-degree steps starting straight up, around
             // a filled centre of radius 0.45 r.
             auto flower = [&p](double x, double y, double r) {
                 for (int i = 0; i < 5; ++i) {
                     const double a = i * 2 * M_PI / 5 - M_PI / 2;
                     p.Circle(x + r * std::cos(a), y + r * std::sin(a), r * 0.62);
                 }
                 p.Disc(x, y, r * 0.45);
             };
             flower(7, 6.5, 2.6);
             flower(16.5, 12, 2.6);
             flower(8, 18.5, 2.2);
         }},
        {"fx-series",
         [](Pen& p) {
             p.FillRect(2.25, 8.25, 5.5, 5.5, 1.4);
             p.Rect(9.5, 9, 5, 5, 1.2);
             p.Rect(16.5, 9, 5, 5, 1.2);
             p.Line(3, 18.5, 19.5, 18.5);
             // Head draws only the arrowhead, at the line's right end.
             p.Head(20.5, 18.5, 1, 0, 3);
         }},
        {"fx-pointing",
         [](Pen& p) {
             p.Poly({{7, 3.5},
                     {7, 18},
                     {10.6, 14.6},
                     {13.2, 20.5},
                     {15.6, 19.4},
                     {13, 13.6},
                     {18, 13.2}},
                    true);
         }},
        {"fx-eggshells",
         [](Pen& p) {
             p.M(12, 3);
             p.C(16.5, 3, 19, 10, 19, 14);
             p.C(19, 18.5, 15.9, 21, 12, 21);
             p.C(8.1, 21, 5, 18.5, 5, 14);
             p.C(5, 10, 7.5, 3, 12, 3);
             p.Z();
             p.Stroke();
             p.Poly({{5.6, 11.5}, {8.5, 13.5}, {10.5, 10.8}, {13, 13.8}, {15.5, 11}, {18.4, 12.6}});
         }},
        // A user light: a palette.
        {"palette",
         [](Pen& p) {
             p.M(12, 3.5);
             // Runs counterclockwise from the top through the left side and ends just below the
             // centre. The curves then trace the thumb notch and the right edge back to the start.
             cairo_arc_negative(p.Cr(), 12, 12, 8.5, -M_PI / 2, -1.45 * M_PI);
             p.C(3.5, 17.5, 7, 20.5, 10.5, 20.5);
             p.C(12.5, 20.5, 12.5, 18.5, 12, 17.2);
             p.C(11.4, 15.5, 12.5, 14.2, 14.2, 14.2);
             p.L(16.5, 14.2);
             p.C(18.8, 14.2, 20.5, 12.6, 20.5, 10.5);
             p.C(20.5, 6.5, 16.8, 3.5, 12, 3.5);
             p.Stroke();
             p.Disc(8, 11, 1.4);
             p.Disc(11, 7.3, 1.4);
             p.Disc(15.7, 8, 1.4);
         }},
        {"warn", [](Pen&) {}},  // an illustration, drawn by the painter
        {"logo",
         [](Pen& p) {
             p.Poly({{6.5, 7}, {12, 17.5}, {17.5, 7}});
         }},
    };
    return kGlyphs;
}

}  // namespace

bool DrawGlyph(cairo_t* cr, const std::string& name, double x, double y, double size,
               const Colour& colour, double strokePx) {
    // Unknown names return false without touching the context.
    auto it = Glyphs().find(name);
    if (it == Glyphs().end())
        return false;
    // The Pen restores the context when it goes out of scope, after the glyph is drawn.
    Pen pen(cr, x, y, size, colour, strokePx);
    it->second(pen);
    return true;
}

bool DrawGlyph(cairo_t* cr, const std::string& name, double x, double y, double size,
               const Colour& colour) {
    return DrawGlyph(cr, name, x, y, size, colour, Theme::Rule("stroke"));
}

bool HasGlyph(const std::string& name) {
    // Also true for names whose functions draw nothing, such as text-en and warn.
    return Glyphs().count(name) != 0;
}

std::vector<std::string> GlyphNames() {
    std::vector<std::string> out;
    for (const auto& [name, fn] : Glyphs())
        out.push_back(name);
    return out;
}

}  // namespace skingen
