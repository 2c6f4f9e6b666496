// Icons: pictograms on title-bar, sidebar and tool buttons, menu entries, list rows and
// list buttons, badges beside button texts, and the warning illustration. Every one of
// them is a pictogram of the glyph library in the colour its state calls for.
#include <cairo.h>

#include <cmath>

#include "Glyphs.h"
#include "Painters.h"

namespace skingen {

namespace {

Colour P(const char* name) {
    return Theme::Pal(name);
}

bool NeedGlyph(const PaintContext& c, std::string& glyph) {
    glyph = c.entry.Arg("glyph");
    if (!HasGlyph(glyph))
        return c.Fail("unknown or missing glyph=" + glyph);
    return true;
}

// Draws a glyph centred in `b`; the two text glyphs are set as type.
void Centred(cairo_t* cr, const std::string& glyph, const Box& b, double size, const Colour& c) {
    if (glyph == "text-en" || glyph == "text-zh") {
        TextStyle t{glyph == "text-en" ? size * 0.62 : size * 0.82, 700, c};
        DrawText(cr, glyph == "text-en" ? "EN" : "\xe4\xb8\xad", b, t);
        return;
    }
    DrawGlyph(cr, glyph, b.Cx() - size / 2, b.Cy() - size / 2, size, c);
}

// Flat buttons on the light window: a neutral disc behind the glyph on hover and press.
bool TitleButton(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    std::string tone = c.entry.Arg("tone", "plain");
    double size = c.entry.IntArg("size", 16);
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i);
        int s = i % 4;
        Colour g = s == 3 ? P("ink-faint") : s == 0 ? P("ink-soft") : P("ink");
        if (tone == "success" && s != 3)
            g = P("success");
        double d = std::min(b.w, b.h) - 2;
        if (s == 1 || s == 2) {
            Colour disc = s == 1 ? P("hover") : P("press");
            if (tone == "danger") {
                disc = s == 1 ? P("danger") : P("danger").Mix(Colour{0, 0, 0, 1}, 0.15);
                g = P("surface");
            }
            cairo_new_path(c.cr);
            cairo_arc(c.cr, b.Cx(), b.Cy(), d / 2, 0, 2 * M_PI);
            SetColour(c.cr, disc);
            cairo_fill(c.cr);
        }
        Centred(c.cr, glyph, b, size, g);
    }
    return true;
}

// Buttons on the dark left column.
bool SidebarButton(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    double size = c.entry.IntArg("size", 18);
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i);
        int s = i % 4;
        double d = std::min(b.w, b.h) - 1;
        if (s == 1 || s == 2) {
            cairo_new_path(c.cr);
            cairo_arc(c.cr, b.Cx(), b.Cy(), d / 2, 0, 2 * M_PI);
            SetColour(c.cr, s == 1 ? Colour{1, 1, 1, 0.12} : P("accent"));
            cairo_fill(c.cr);
        }
        Colour g = s == 0   ? P("sidebar-ink")
                   : s == 3 ? P("sidebar-ink").WithAlpha(0.35)
                            : P("surface");
        Centred(c.cr, glyph, b, size, g);
    }
    return true;
}

// A tool button with a visible frame (the system menu button).
bool IconButton(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    double size = c.entry.IntArg("size", 20);
    double r = Theme::Rule("radius", 1);
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i).Inset(1);
        int s = i % 4;
        const Colour fill[4] = {P("surface"), P("accent-soft"), P("accent"), P("canvas")};
        const Colour glyphs[4] = {P("ink"), P("accent"), P("surface"), P("ink-faint")};
        FillRoundRect(c.cr, b, r, fill[s]);
        if (s != 2)
            StrokeRoundRectInside(c.cr, b, r, s == 1 ? P("accent-line") : P("line-strong"));
        Centred(c.cr, glyph, b, size, glyphs[s]);
    }
    return true;
}

// One pictogram in a palette colour.
bool GlyphStyle(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    Box all = c.All();
    double size = c.entry.IntArg("size", static_cast<int>(std::min(all.w, all.h)));
    Centred(c.cr, glyph, all, size, Theme::Pal(c.entry.Arg("colour", "ink-soft")));
    return true;
}

// The warning sign of the error message box.
bool Illustration(const PaintContext& c) {
    if (c.entry.Arg("glyph") != "warn")
        return c.Fail("illustration knows glyph=warn");
    cairo_t* cr = c.cr;
    Box all = c.All();
    double h = std::min(all.h, all.w * 0.866) - 2;
    double w = h / 0.866;
    double x0 = all.Cx() - w / 2, y0 = all.Cy() - h / 2;
    double r = h * 0.12;
    // A triangle with rounded corners: stroke a smaller triangle with a round join.
    cairo_new_path(cr);
    cairo_move_to(cr, all.Cx(), y0 + r * 1.6);
    cairo_line_to(cr, x0 + w - r * 1.4, y0 + h - r);
    cairo_line_to(cr, x0 + r * 1.4, y0 + h - r);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * r);
    SetColour(cr, P("warning"));
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    double bar = h * 0.085;
    FillRoundRect(cr, {all.Cx() - bar / 2, y0 + h * 0.34, bar, h * 0.33}, bar / 2, P("surface"));
    cairo_new_path(cr);
    cairo_arc(cr, all.Cx(), y0 + h * 0.78, bar * 0.62, 0, 2 * M_PI);
    SetColour(cr, P("surface"));
    cairo_fill(cr);
    return true;
}

// A round badge beside a button text: a white pictogram on a coloured disc, with a white
// rim so that it stays distinct on the accent fill of a hovered button.
bool Badge(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    Box all = c.All();
    double d = std::min(all.w, all.h);
    Colour tone = Theme::Pal(c.entry.Arg("tone", "accent"));
    cairo_new_path(c.cr);
    cairo_arc(c.cr, all.Cx(), all.Cy(), d / 2, 0, 2 * M_PI);
    SetColour(c.cr, P("surface"));
    cairo_fill(c.cr);
    cairo_arc(c.cr, all.Cx(), all.Cy(), d / 2 - 1, 0, 2 * M_PI);
    SetColour(c.cr, tone);
    cairo_fill(c.cr);
    double g = d * 0.7;
    DrawGlyph(c.cr, glyph, all.Cx() - g / 2, all.Cy() - g / 2, g, P("surface"),
              Theme::Rule("stroke") * 0.9);
    return true;
}

// Menu entries: grey at rest, white on the accent row of a hovered or pressed entry.
bool MenuIcon(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    if (c.entry.frames != 4)
        return c.Fail("menu icons hold 4 frames");
    for (int i = 0; i < 4; ++i) {
        const Colour g[4] = {P("ink-soft"), P("surface"), P("surface"), P("ink-faint")};
        Box b = c.Frame(i);
        Centred(c.cr, glyph, b, std::min(b.w, b.h), g[i]);
    }
    return true;
}

// List rows: frame 0 at rest, 1 in the accent, 2 in the accent on a tinted tile.
bool RowIcon(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    if (c.entry.frames != 3)
        return c.Fail("row icons hold 3 frames (normal, checked, hover)");
    for (int i = 0; i < 3; ++i) {
        Box b = c.Frame(i);
        if (i == 2)
            FillRoundRect(c.cr, b, Theme::Rule("radius", 1) - 2, P("accent-soft"));
        double size = std::min(b.w, b.h) - 4;
        Centred(c.cr, glyph, b, size, i == 0 ? P("ink-soft") : P("accent"));
    }
    return true;
}

// Row buttons on a light list: grey, then their tone when the row is hovered.
bool RowButton(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    if (c.entry.frames != 2)
        return c.Fail("row buttons hold 2 frames (normal, hover)");
    Colour tone = Theme::Pal(c.entry.Arg("tone", "accent"));
    for (int i = 0; i < 2; ++i) {
        Box b = c.Frame(i);
        Centred(c.cr, glyph, b, std::min(b.w, b.h), i == 0 ? P("ink-faint") : tone);
    }
    return true;
}

// Row buttons on the highlighted row of a macro list: white, on a darker disc when hovered.
bool ListButton(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    if (c.entry.frames != 2)
        return c.Fail("list buttons hold 2 frames (normal, hover)");
    for (int i = 0; i < 2; ++i) {
        Box b = c.Frame(i);
        double d = std::min(b.w, b.h);
        if (i == 1) {
            cairo_new_path(c.cr);
            cairo_arc(c.cr, b.Cx(), b.Cy(), d / 2, 0, 2 * M_PI);
            SetColour(c.cr, Colour{0, 0, 0, 0.18});
            cairo_fill(c.cr);
        }
        Centred(c.cr, glyph, b, d - 3, P("surface").WithAlpha(i == 0 ? 0.9 : 1.0));
    }
    return true;
}

// The small arrows of the device list on the dark column.
bool SidebarArrow(const PaintContext& c) {
    std::string glyph;
    if (!NeedGlyph(c, glyph))
        return false;
    for (int i = 0; i < c.entry.frames; ++i) {
        Box b = c.Frame(i);
        int s = i % 4;
        const Colour g[4] = {P("sidebar-ink"), P("surface"), P("accent"),
                             P("sidebar-ink").WithAlpha(0.3)};
        double size = std::max(b.w, b.h) + 4;
        Centred(c.cr, glyph, b, size, g[s]);
    }
    return true;
}

}  // namespace

void AddIconPainters(PainterTable& t) {
    t["title-button"] = TitleButton;
    t["sidebar-button"] = SidebarButton;
    t["icon-button"] = IconButton;
    t["glyph"] = GlyphStyle;
    t["illustration"] = Illustration;
    t["badge"] = Badge;
    t["menu-icon"] = MenuIcon;
    t["row-icon"] = RowIcon;
    t["row-button"] = RowButton;
    t["list-button"] = ListButton;
    t["sidebar-arrow"] = SidebarArrow;
}

}  // namespace skingen
