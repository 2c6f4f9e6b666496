// Surfaces and standard controls: window and column backgrounds, cards, dialogs, menus,
// tooltips, buttons, tabs, page tiles, switches, check boxes, edits, combo boxes, sliders,
// scroll bars and swatches. States follow the toolkit's strips: 0 normal, 1 hover,
// 2 pressed, 3 disabled (check boxes add 4..7 for the checked states).
#include <cairo.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "Glyphs.h"
#include "Painters.h"

namespace skingen {

namespace {

// Shorthand for a palette lookup by name; every painter in this file takes its colours through it,
// so a theme change reaches them all.
Colour P(const char* name) {
    return Theme::Pal(name);
}

// Reads entry `index` of the theme's "radius" rule. This file uses entry 0 for small parts (check
// boxes, combos, hover rows), 1 for controls and small surfaces (buttons, tabs, edits, tooltips)
// and 2 for large ones (stages, cards in the macro window, toasts, dialogs, page tiles).
double Radius(int index) {
    return Theme::Rule("radius", static_cast<std::size_t>(index));
}

// "x,y,w,h;x,y,w,h" -> boxes.
bool ParseBoxes(const std::string& text, std::vector<Box>& out) {
    // Splits the text on ';' and reads each piece as four numbers joined by commas; for example
    // "10,20,300,40;10,70,300,40" yields two boxes.
    std::stringstream all(text);
    for (std::string one; std::getline(all, one, ';');) {
        Box b;
        char c1, c2, c3;
        std::stringstream s(one);
        // A piece that fails to read, or that uses any separator other than a comma, rejects the
        // whole text; boxes appended before it stay in `out`.
        if (!(s >> b.x >> c1 >> b.y >> c2 >> b.w >> c3 >> b.h) || c1 != ',' || c2 != ',' ||
            c3 != ',')
            return false;
        out.push_back(b);
    }
    // Empty text gives no pieces and so reports failure. Callers use this to treat an absent
    // argument as an error (Window, Sidebar, MacroWindow's cards) or as optional (MacroWindow's
    // wells).
    return !out.empty();
}

// A card: a white surface with a hairline border.
void Card(cairo_t* cr, const Box& b, double radius) {
    // The border is drawn inside the same rounded shape after the fill, so the hairline lies on
    // top of the fill's edge rather than under it.
    FillRoundRect(cr, b, radius, P("surface"));
    StrokeRoundRectInside(cr, b, radius, P("line"));
}

bool Window(const PaintContext& c) {
    cairo_t* cr = c.cr;
    Box all = c.All();
    // The canvas covers the whole entry first; stages, title and frame are each painted over what
    // came before, so this order decides what shows.
    cairo_rectangle(cr, 0, 0, all.w, all.h);
    SetColour(cr, P("canvas"));
    cairo_fill(cr);
    std::vector<Box> stage;
    // The stage argument is required; several stages may be given, separated by ';'.
    if (!ParseBoxes(c.entry.Arg("stage"), stage))
        return c.Fail("window needs stage=x,y,w,h");
    for (const Box& s : stage) {
        // The stage the keyboard stands on: white at the top, falling to a pale grey, so
        // that a white keyboard and its shadow read against it.
        SoftShadow(cr, s, Radius(2), 6, 2, 0.05);
        // The shadow is laid down before the fill, so the stage covers its inner part and only the
        // spread beyond the edge shows; the outline comes last so the gradient cannot hide it.
        FillVerticalGradient(cr, s, Radius(2), P("surface"), P("stage"));
        StrokeRoundRectInside(cr, s, Radius(2), P("line"));
    }
    // The product name in the top bar, between the menu button and the profile button.
    TextStyle title{15, 500, P("ink")};
    title.align = TextStyle::Left;
    // The title box starts at the title-x argument (252 if absent), 30 pixels down, 240 by 36;
    // left alignment makes the text start exactly at that x.
    DrawText(cr, "Vekora Control Hub",
             {static_cast<double>(c.entry.IntArg("title-x", 252)), 30, 240, 36}, title);
    // A radius of 0 gives a square hairline round the whole picture, drawn last so it lies over
    // the canvas and the stages.
    StrokeRoundRectInside(cr, all, 0, P("line-strong"));
    return true;
}

bool Sidebar(const PaintContext& c) {
    cairo_t* cr = c.cr;
    Box all = c.All();
    // The gradient runs from the sidebar colour at the top to that colour mixed 18% towards black
    // at the bottom of the column.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, all.h);
    Colour top = P("sidebar"), bottom = P("sidebar").Mix(Colour{0, 0, 0, 1}, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, all.w, all.h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Hairline on the right edge, where the column meets the window.
    cairo_rectangle(cr, all.w - 1, 0, 1, all.h);
    // Translucent black, so the hairline darkens whatever part of the gradient lies under it
    // instead of replacing it.
    SetColour(cr, Colour{0, 0, 0, 0.35});
    cairo_fill(cr);
    std::vector<Box> slot;
    // The slot argument is required; each box in it is marked as a current entry.
    if (!ParseBoxes(c.entry.Arg("slot"), slot))
        return c.Fail("sidebar needs slot=x,y,w,h (the device list's current entry)");
    for (const Box& s : slot) {
        // Each slot gets a faint white wash and a 3-by-28 accent bar on its left edge, centred on
        // the slot: a slot at y = 100 with h = 40 gets a bar from y 106 to 134.
        FillRoundRect(cr, s, Radius(2), Colour{1, 1, 1, 0.06});
        FillRoundRect(cr, {s.x, s.y + s.h / 2 - 14, 3, 28}, 1.5, P("accent"));
    }
    // A rule-y of 0, or none given, draws no separator; otherwise a 1-pixel line is drawn at that
    // y, inset 20 pixels from each side.
    double rule = c.entry.IntArg("rule-y", 0);
    if (rule > 0) {
        cairo_rectangle(cr, 20, rule, all.w - 40, 1);
        SetColour(cr, Colour{1, 1, 1, 0.08});
        cairo_fill(cr);
    }
    return true;
}

bool CardStyle(const PaintContext& c) {
    // A radius argument overrides the theme; the theme value passes through an int, so a
    // fractional radius such as 7.5 becomes 7.
    Card(c.cr, c.All(), c.entry.IntArg("radius", static_cast<int>(Radius(1))));
    return true;
}

bool MacroWindow(const PaintContext& c) {
    cairo_t* cr = c.cr;
    Box all = c.All();
    cairo_rectangle(cr, 0, 0, all.w, all.h);
    SetColour(cr, P("canvas"));
    cairo_fill(cr);
    // The header band defaults to 56 pixels; its bottom edge is the 1-pixel line at header - 1,
    // inside the band.
    double header = c.entry.IntArg("header", 56);
    cairo_rectangle(cr, 0, 0, all.w, header);
    SetColour(cr, P("surface"));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, header - 1, all.w, 1);
    SetColour(cr, P("line"));
    cairo_fill(cr);
    std::vector<Box> cards, wells;
    // Cards are required; wells are optional, since an absent wells argument parses to nothing and
    // the loop is skipped.
    if (!ParseBoxes(c.entry.Arg("cards"), cards))
        return c.Fail("macro-window needs cards=x,y,w,h;...");
    for (const Box& b : cards)
        Card(cr, b, Radius(2));
    if (ParseBoxes(c.entry.Arg("wells", ""), wells)) {
        for (const Box& b : wells) {
            FillRoundRect(cr, b, Radius(1), P("canvas"));
            StrokeRoundRectInside(cr, b, Radius(1), P("line"));
        }
    }
    // The divider is drawn only inside the last card, at x = divider-x, leaving 16 pixels at top
    // and bottom: a card at y = 80 with h = 300 gets a line from y 96 to 364.
    double divider = c.entry.IntArg("divider-x", 0);
    if (divider > 0 && !cards.empty()) {
        const Box& r = cards.back();
        cairo_rectangle(cr, divider, r.y + 16, 1, r.h - 32);
        SetColour(cr, P("line"));
        cairo_fill(cr);
    }
    StrokeRoundRectInside(cr, all, 0, P("line-strong"));
    return true;
}

bool Line(const PaintContext& c) {
    cairo_t* cr = c.cr;
    Box all = c.All();
    // The hairline always takes the top pixel row; a picture 1 pixel tall is just that line.
    cairo_rectangle(cr, 0, 0, all.w, 1);
    SetColour(cr, P("line"));
    cairo_fill(cr);
    if (all.h >= 2) {
        // An etched line: the hairline with a highlight below it.
        cairo_rectangle(cr, 0, 1, all.w, all.h - 1);
        SetColour(cr, P("surface"));
        cairo_fill(cr);
    }
    return true;
}

bool Toast(const PaintContext& c) {
    // The tooltip colour at 94% opacity, with no border.
    FillRoundRect(c.cr, c.All(), Radius(2), P("tooltip").WithAlpha(0.94));
    return true;
}

bool Dialog(const PaintContext& c) {
    cairo_t* cr = c.cr;
    Box card = c.All();
    double r = Radius(2);
    // The notch argument defaults to "none"; any value other than "left" or "none" fails.
    std::string notch = c.entry.Arg("notch", "none");
    if (notch == "left") {
        // A pointer on the left edge towards the button that opened the menu.
        double ny = c.entry.IntArg("notch-y", 18);
        // The card moves 6 pixels right to leave room for the pointer: its tip is at x = 0.5, y =
        // notch-y (18 if absent), and its base spans 13 pixels on the card's edge.
        card.x += 6, card.w -= 6;
        cairo_new_path(cr);
        RoundRectPath(cr, card, r);
        SetColour(cr, P("surface"));
        cairo_fill(cr);
        cairo_move_to(cr, 0.5, ny);
        cairo_line_to(cr, card.x + 1, ny - 6.5);
        cairo_line_to(cr, card.x + 1, ny + 6.5);
        cairo_close_path(cr);
        // The source is still the surface colour set for the card, so the pointer is filled in the
        // same colour as the card.
        cairo_fill_preserve(cr);
        SetColour(cr, P("line-strong"));
        cairo_set_line_width(cr, 1);
        StrokeRoundRectInside(cr, card, r, P("line-strong"));
        // Redraw the notch over the border so that it joins the card.
        cairo_new_path(cr);
        // Only the two slanted edges are stroked, not the base, so the pointer opens into the
        // card.
        cairo_move_to(cr, card.x + 0.5, ny - 6.2);
        cairo_line_to(cr, 0.8, ny);
        cairo_line_to(cr, card.x + 0.5, ny + 6.2);
        SetColour(cr, P("line-strong"));
        cairo_stroke(cr);
        // A 1.5-pixel strip of surface over the card's border between the two edges, from ny - 5.6
        // to ny + 5.6, hides that piece of the border so card and pointer read as one shape.
        cairo_rectangle(cr, card.x, ny - 5.6, 1.5, 11.2);
        SetColour(cr, P("surface"));
        cairo_fill(cr);
    } else if (notch == "none") {
        FillRoundRect(cr, card, r, P("surface"));
        StrokeRoundRectInside(cr, card, r, P("line-strong"));
    } else {
        return c.Fail("notch is left or none");
    }
    return true;
}

bool RowHover(const PaintContext& c) {
    // The small radius plus 2 pixels, in solid accent.
    FillRoundRect(c.cr, c.All(), Radius(0) + 2, P("accent"));
    return true;
}

bool Tooltip(const PaintContext& c) {
    Box all = c.All();
    // The body and the arrow painter use the same colour at 0.96, so an arrow set against a
    // tooltip matches it.
    FillRoundRect(c.cr, all, Radius(1), P("tooltip").WithAlpha(0.96));
    StrokeRoundRectInside(c.cr, all, Radius(1), Colour{1, 1, 1, 0.08});
    return true;
}

bool TooltipArrow(const PaintContext& c) {
    cairo_t* cr = c.cr;
    double w = c.entry.width, h = c.entry.height;
    std::string dir = c.entry.Arg("dir");
    // Each direction builds a triangle filling the entry box, its tip at the middle of the named
    // side, inset half a pixel, and its base along the opposite side.
    if (dir == "up") {
        cairo_move_to(cr, 0, h), cairo_line_to(cr, w / 2, 0.5), cairo_line_to(cr, w, h);
    } else if (dir == "left") {
        cairo_move_to(cr, w, 0), cairo_line_to(cr, 0.5, h / 2), cairo_line_to(cr, w, h);
    } else if (dir == "right") {
        cairo_move_to(cr, 0, 0), cairo_line_to(cr, w - 0.5, h / 2), cairo_line_to(cr, 0, h);
    } else {
        return c.Fail("tooltip-arrow needs dir=up|left|right");
    }
    cairo_close_path(cr);
    SetColour(cr, P("tooltip").WithAlpha(0.96));
    cairo_fill(cr);
    return true;
}

// The four states of a secondary button whose hover and pressed states carry white text.
bool Button(const PaintContext& c) {
    std::string tone = c.entry.Arg("tone", "secondary");
    double r = c.entry.IntArg("radius", static_cast<int>(Radius(1)));
    // The state is the frame index modulo 4, so a strip of 8 frames repeats normal, hover, pressed
    // and disabled twice.
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i);
        int s = i % 4;
        if (tone == "secondary") {
            // Secondary: only normal and disabled get a border; hover and pressed are solid accent
            // fills meant for white text.
            const Colour fills[4] = {P("surface"), P("accent"), P("accent-strong"), P("canvas")};
            FillRoundRect(c.cr, b, r, fills[s]);
            if (s == 0 || s == 3)
                StrokeRoundRectInside(c.cr, b, r, s == 0 ? P("line-strong") : P("line"));
        } else if (tone == "primary") {
            // Primary: hover is the accent mixed 14% towards surface, disabled is line-strong, and
            // no state has a border.
            const Colour fills[4] = {P("accent"), P("accent").Mix(P("surface"), 0.14),
                                     P("accent-strong"), P("line-strong")};
            FillRoundRect(c.cr, b, r, fills[s]);
        } else {
            // Checked inside the loop, so an unknown tone fails at the first frame before anything
            // is drawn.
            return c.Fail("button tone is secondary or primary");
        }
    }
    return true;
}

bool Tab(const PaintContext& c) {
    // Only the exact tone "selected" selects; any other value gives the plain tab without an
    // error.
    bool selected = c.entry.Arg("tone", "plain") == "selected";
    double r = Radius(1);
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i);
        int s = i % 4;
        if (selected) {
            const Colour fills[4] = {P("accent"), P("accent").Mix(P("surface"), 0.14),
                                     P("accent-strong"), P("accent").Mix(P("surface"), 0.55)};
            FillRoundRect(c.cr, b, r, fills[s]);
        } else {
            const Colour fills[4] = {P("surface"), P("accent-soft"), P("press"), P("canvas")};
            FillRoundRect(c.cr, b, r, fills[s]);
            // Plain tabs take the accent-line border on hover only; the other states share the
            // plain line colour.
            StrokeRoundRectInside(c.cr, b, r, s == 1 ? P("accent-line") : P("line"));
        }
    }
    return true;
}

// A page tile: the pictogram in a soft disc above the title band, which the button
// fills with its text (the lower `title` pixels).
bool PageTile(const PaintContext& c) {
    std::string glyph = c.entry.Arg("glyph");
    // The glyph is checked once, before any frame is drawn.
    if (!HasGlyph(glyph))
        return c.Fail("page-tile needs a known glyph=");
    double title = c.entry.IntArg("title", 40);
    double r = Radius(2);
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i).Inset(1);
        int s = i % 4;
        Colour glyphColour = P("accent");
        Colour disc = P("accent-soft");
        if (s == 0) {
            FillRoundRect(c.cr, b, r, P("surface"));
            StrokeRoundRectInside(c.cr, b, r, P("line"));
        } else if (s == 1) {
            // Hover lifts the tile: a shadow under a box inset 2 pixels, then the tile, then a
            // 1.5-pixel accent-line border.
            SoftShadow(c.cr, b.Inset(2), r, 4, 2, 0.06);
            FillRoundRect(c.cr, b, r, P("surface"));
            StrokeRoundRectInside(c.cr, b, r, P("accent-line"), 1.5);
        } else if (s == 2) {
            // Pressed, and the tile of the page on show.
            FillRoundRect(c.cr, b, r, P("accent-soft"));
            StrokeRoundRectInside(c.cr, b, r, P("accent"), 2);
            disc = P("accent");
            glyphColour = P("surface");
        } else {
            FillRoundRect(c.cr, b, r, P("canvas"));
            StrokeRoundRectInside(c.cr, b, r, P("line"));
            disc = P("hover");
            glyphColour = P("ink-faint");
        }
        // `area` is the height above the title band. With b.h = 118 and title = 40: area = 78, d =
        // min(56, 62) = 56, and the disc centre sits at b.y + 45, 6 pixels below the middle of the
        // area.
        double area = b.h - title;
        double d = std::min(56.0, area - 16);
        double cx = b.Cx(), cy = b.y + area / 2 + 6;
        cairo_new_path(c.cr);
        cairo_arc(c.cr, cx, cy, d / 2, 0, 2 * M_PI);
        SetColour(c.cr, disc);
        cairo_fill(c.cr);
        // The glyph's square is 58% of the disc, centred on it, with a stroke 1.25 times the
        // theme's.
        double g = d * 0.58;
        DrawGlyph(c.cr, glyph, cx - g / 2, cy - g / 2, g, glyphColour,
                  Theme::Rule("stroke") * 1.25);
    }
    return true;
}

bool ResetButton(const PaintContext& c) {
    for (int i = 0; i < c.entry.frames; ++i) {
        int s = i % 4;
        // Normal and disabled frames stay transparent; only hover and pressed get a fill.
        if (s == 1 || s == 2)
            FillRoundRect(c.cr, c.Frame(i), Radius(0) + 2, s == 1 ? P("hover") : P("press"));
    }
    return true;
}

bool Switch(const PaintContext& c) {
    // The state must be exactly "on" or "off".
    bool on = c.entry.Arg("state") == "on";
    if (!on && c.entry.Arg("state") != "off")
        return c.Fail("switch needs state=on|off");
    Box all = c.All();
    // The track is at most 20 pixels tall and centred vertically. The knob is a circle 4 pixels
    // smaller, 2 pixels in from one end: with all.x = 0, w = 40 and h = 20, d = 16 and the on knob
    // starts at x = 22.
    double h = std::min(all.h, 20.0);
    Box track{all.x, all.Cy() - h / 2, all.w, h};
    FillRoundRect(c.cr, track, h / 2, on ? P("accent") : P("line-strong"));
    double d = h - 4;
    double x = on ? track.Right() - 2 - d : track.x + 2;
    Box knob{x, track.y + 2, d, d};
    SoftShadow(c.cr, knob, d / 2, 1.5, 0.5, 0.18);
    FillRoundRect(c.cr, knob, d / 2, P("surface"));
    return true;
}

bool Check(const PaintContext& c) {
    // Exactly 8 frames: the first four are unchecked normal, hover, pressed and disabled, and the
    // last four are the same states checked.
    if (c.entry.frames != 8)
        return c.Fail("check strips hold 8 frames");
    for (int i = 0; i < 8; ++i) {
        Box f = c.Frame(i);
        // The box side is the smaller frame side less 2, capped at 16, and the box is centred in
        // the frame: a 20-by-20 frame gives 16, a 14-by-14 frame gives 12.
        double s = std::min(16.0, std::min(f.w, f.h) - 2);
        Box b{f.x + (f.w - s) / 2, f.y + (f.h - s) / 2, s, s};
        int state = i % 4;
        double r = Radius(0);
        if (i < 4) {
            const Colour fill[4] = {P("surface"), P("surface"), P("accent-soft"), P("canvas")};
            const Colour border[4] = {P("line-strong"), P("accent"), P("accent"), P("line")};
            FillRoundRect(c.cr, b, r, fill[state]);
            StrokeRoundRectInside(c.cr, b, r, border[state]);
        } else {
            const Colour fill[4] = {P("accent"), P("accent").Mix(P("surface"), 0.14),
                                    P("accent-strong"), P("accent").Mix(P("surface"), 0.55)};
            FillRoundRect(c.cr, b, r, fill[state]);
            // The check mark sits 1 pixel inside the filled box, in the surface colour.
            DrawGlyph(c.cr, "check", b.x + 1, b.y + 1, s - 2, P("surface"),
                      Theme::Rule("stroke") * 1.2);
        }
    }
    return true;
}

bool Edit(const PaintContext& c) {
    // Edits, combo lists and the key highlight share Radius(1) - 2, so an edit and its drop list
    // have matching corners.
    double r = Radius(1) - 2;
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i);
        int s = i % 4;
        FillRoundRect(c.cr, b, r, s == 3 ? P("canvas") : P("surface"));
        // Pressed gets a 1.5-pixel accent border; the other states keep a 1-pixel border in
        // ink-faint (hover), line (disabled) or line-strong (normal).
        if (s == 2) {
            StrokeRoundRectInside(c.cr, b, r, P("accent"), 1.5);
        } else {
            StrokeRoundRectInside(c.cr, b, r,
                                  s == 1   ? P("ink-faint")
                                  : s == 3 ? P("line")
                                           : P("line-strong"));
        }
    }
    return true;
}

bool Combo(const PaintContext& c) {
    double r = Radius(0);
    // The arrow zone is a strip at the right edge (26 pixels if no arrow argument); the chevron is
    // centred in it: right = 200, zone 26 and g = 12 put the chevron at x = 181.
    double arrowZone = c.entry.IntArg("arrow", 26);
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i);
        int s = i % 4;
        FillRoundRect(c.cr, b, r, s == 3 ? P("canvas") : s == 2 ? P("accent-soft") : P("surface"));
        StrokeRoundRectInside(c.cr, b, r,
                              s == 1 || s == 2 ? P("accent")
                              : s == 3         ? P("line")
                                               : P("line-strong"));
        double g = std::min(12.0, b.h);
        // The chevron is ink-faint when disabled, ink-soft when normal and accent on hover and
        // pressed.
        Colour gc = s == 3 ? P("ink-faint") : s == 0 ? P("ink-soft") : P("accent");
        DrawGlyph(c.cr, "chevron-down", b.Right() - arrowZone / 2 - g / 2, b.Cy() - g / 2, g, gc);
    }
    return true;
}

bool ComboList(const PaintContext& c) {
    FillRoundRect(c.cr, c.All(), Radius(1) - 2, P("surface"));
    StrokeRoundRectInside(c.cr, c.All(), Radius(1) - 2, P("line-strong"));
    return true;
}

bool SliderTrack(const PaintContext& c) {
    Box all = c.All();
    // A 4-pixel track, centred vertically, across the full width; the entry's height only sets
    // where the centre lies.
    FillRoundRect(c.cr, {0, all.Cy() - 2, all.w, 4}, 2, P("line-strong"));
    return true;
}

bool SliderThumb(const PaintContext& c) {
    Box all = c.All();
    // An accent disc the size of the smaller side, with a surface dot 40% of its diameter at the
    // centre.
    double d = std::min(all.w, all.h);
    FillRoundRect(c.cr, {all.Cx() - d / 2, all.Cy() - d / 2, d, d}, d / 2, P("accent"));
    double inner = d * 0.4;
    FillRoundRect(c.cr, {all.Cx() - inner / 2, all.Cy() - inner / 2, inner, inner}, inner / 2,
                  P("surface"));
    return true;
}

bool PaletteThumb(const PaintContext& c) {
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i).Inset(0.5);
        int s = i % 4;
        Colour ring = s == 0 ? P("surface") : s == 3 ? P("line-strong") : P("accent");
        cairo_new_path(c.cr);
        // The same circle is stroked twice: a 3.5-pixel dark stroke, kept by stroke_preserve, then
        // a 2-pixel ring over it, leaving a dark rim on both sides that shows against light and
        // dark wheel colours.
        cairo_arc(c.cr, b.Cx(), b.Cy(), b.w / 2 - 1.5, 0, 2 * M_PI);
        SetColour(c.cr, Colour{0, 0, 0, 0.55});
        cairo_set_line_width(c.cr, 3.5);
        cairo_stroke_preserve(c.cr);
        SetColour(c.cr, ring);
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
        if (s == 2) {
            // The pressed state adds a dot of radius 1.5 at the centre, in the ring's colour.
            cairo_arc(c.cr, b.Cx(), b.Cy(), 1.5, 0, 2 * M_PI);
            SetColour(c.cr, ring);
            cairo_fill(c.cr);
        }
    }
    return true;
}

bool Scroll(const PaintContext& c) {
    // Indexed by state, so disabled bars take the plain line colour; a radius of half the smaller
    // side makes each bar a pill.
    const char* names[4] = {"scroll", "scroll-hover", "scroll-press", "line"};
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i);
        FillRoundRect(c.cr, b, std::min(b.w, b.h) / 2, P(names[i % 4]));
    }
    return true;
}

bool Swatch(const PaintContext& c) {
    std::string body = c.entry.Arg("body");
    // Any palette name is accepted; only an empty one fails.
    if (body.empty())
        return c.Fail("swatch needs body=<palette name>");
    Box all = c.All();
    // The disc is 2 pixels smaller than the smaller side, leaving 1 pixel all round for the rim.
    double d = std::min(all.w, all.h) - 2;
    Box b{all.Cx() - d / 2, all.Cy() - d / 2, d, d};
    Colour fill = Theme::Pal(body);
    FillRoundRect(c.cr, b, d / 2, fill);
    // A soft top highlight and a hairline rim, so that white reads on white and black on
    // the dark sidebar alike.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, b.y, 0, b.Bottom());
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0);
    cairo_new_path(c.cr);
    RoundRectPath(c.cr, b, d / 2);
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
    StrokeRoundRectInside(c.cr, b, d / 2, Colour{0, 0, 0, 0.3});
    return true;
}

// The key highlight of the keyboard view: a light ring drawn as a nine-part frame over a
// hovered or selected key (the view then lays its translucent green over it).
bool KeyHighlight(const PaintContext& c) {
    Box all = c.All();
    double r = Radius(1) - 2;
    // A faint white fill, a 2-pixel near-opaque outer ring, then a fainter 1-pixel ring inset 2
    // pixels whose radius is 2 smaller, so it follows the outer curve.
    FillRoundRect(c.cr, all, r, Colour{1, 1, 1, 0.16});
    StrokeRoundRectInside(c.cr, all, r, Colour{1, 1, 1, 0.95}, 2);
    StrokeRoundRectInside(c.cr, all.Inset(2), r - 2, Colour{1, 1, 1, 0.35}, 1);
    return true;
}

}  // namespace

// Registers each painter under the name that entries ask for; assigning by key replaces any
// painter already in the table under the same name.
void AddControlPainters(PainterTable& t) {
    t["window"] = Window;
    t["sidebar"] = Sidebar;
    t["card"] = CardStyle;
    t["macro-window"] = MacroWindow;
    t["line"] = Line;
    t["toast"] = Toast;
    t["dialog"] = Dialog;
    t["row-hover"] = RowHover;
    t["tooltip"] = Tooltip;
    t["tooltip-arrow"] = TooltipArrow;
    t["button"] = Button;
    t["tab"] = Tab;
    t["page-tile"] = PageTile;
    t["reset-button"] = ResetButton;
    t["switch"] = Switch;
    t["check"] = Check;
    t["edit"] = Edit;
    t["combo"] = Combo;
    t["combo-list"] = ComboList;
    t["slider-track"] = SliderTrack;
    t["slider-thumb"] = SliderThumb;
    t["palette-thumb"] = PaletteThumb;
    t["scroll"] = Scroll;
    t["swatch"] = Swatch;
    t["key-highlight"] = KeyHighlight;
}

}  // namespace skingen
