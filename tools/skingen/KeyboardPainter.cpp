/*
 * Draws the keyboard pictures of the skin with Cairo. A layout name becomes a list of key
 * rectangles; the 64-key board is built from the 61-key rows. ComputeKeyboardGeometry turns those
 * rectangles into cap, top-face, well and case boxes, and DrawKeyboard paints the case, the
 * recess, the backlight glow, the caps and the legends from them. The full-size painter requires a
 * picture exactly as big as the layout's view. The tab painter scales the same drawing into a
 * smaller picture. Colours are palette entries named after a part and a tone.
 */
#include "KeyboardPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "Painters.h"
#include "app/device/KeyLabels.h"

namespace skingen {

using vekora::KeyRect;
using vekora::LayoutKey;

namespace {

// The palette name is "kb-", the part, "-", then the tone: part "cap" with tone "white" reads
// "kb-cap-white".
Colour Kb(const std::string& part, const std::string& tone) {
    return Theme::Pal("kb-" + part + "-" + tone);
}

std::string Utf8(std::wstring_view w) {
    return ToUtf8(std::wstring(w));
}

// The 64-key board: the 61-key rows with the arrow keys fitted into the two bottom rows.
std::vector<LayoutKey> Keys64() {
    // Copies 61-key keys until the first one whose top reaches 143, so it depends on that list
    // being ordered row by row; the two bottom rows are then rebuilt below.
    const vekora::KeyboardLayout* k61 = vekora::LayoutOf(vekora::DeviceModel::K61);
    std::vector<LayoutKey> out;
    for (const LayoutKey& k : k61->keys) {
        if (k.rect.top >= 143)
            break;
        out.push_back(k);
    }
    auto add = [&](const wchar_t* label, int code, int l, int t, int r, int b) {
        out.push_back({label, code, {l, t, r, b}});
    };
    // Row 4 spans 143..184 and row 5 spans 185..226: 41 units high with a one-unit gap between
    // them.
    const int r4 = 143, r4b = 184, r5 = 185, r5b = 226;
    add(L"Shift", 225, 10, r4, 105, r4b);
    const wchar_t* letters[] = {L"Z", L"X", L"C", L"V", L"B", L"N", L"M", L",<", L".>"};
    const int codes[] = {29, 27, 6, 25, 5, 17, 16, 54, 55};
    // Letter keys step 43 units. Z spans 106..148, and the ninth key (".>") spans 450..492, so the
    // right Shift starts at 493.
    for (int i = 0; i < 9; ++i)
        add(letters[i], codes[i], 106 + 43 * i, r4, 148 + 43 * i, r4b);
    add(L"Shift", 229, 493, r4, 565, r4b);
    add(L"Up", 82, 566, r4, 608, r4b);
    add(L"/?", 56, 609, r4, 651, r4b);
    add(L"Ctrl", 224, 10, r5, 63, r5b);
    add(L"Win", 227, 64, r5, 117, r5b);
    add(L"Alt", 226, 118, r5, 171, r5b);
    add(L"Space", 44, 172, r5, 393, r5b);
    add(L"Alt", 230, 394, r5, 436, r5b);
    add(L"Fn", 175, 437, r5, 479, r5b);
    add(L"Ctrl", 228, 480, r5, 522, r5b);
    add(L"Left", 80, 523, r5, 565, r5b);
    add(L"Down", 81, 566, r5, 608, r5b);
    add(L"Right", 79, 609, r5, 651, r5b);
    return out;
}

// How far keycaps hang below their rectangles: the gap between rows beyond a hairline.
double CapExtension(std::span<const LayoutKey> keys) {
    // The row pitch is the step between distinct key tops. Taking the median pitch and the median
    // key height ignores odd rows and tall keys.
    std::vector<int> tops, heights;
    for (const LayoutKey& k : keys) {
        tops.push_back(k.rect.top);
        heights.push_back(k.rect.Height());
    }
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    std::vector<int> pitches;
    for (std::size_t i = 1; i < tops.size(); ++i)
        pitches.push_back(tops[i] - tops[i - 1]);
    // A board with a single row has no pitch, so its caps get no extension.
    if (pitches.empty())
        return 0;
    std::sort(pitches.begin(), pitches.end());
    std::sort(heights.begin(), heights.end());
    // For example, pitch 42 and height 41 give a gap of 1, below 6, so the result is 0. Pitch 50
    // and height 41 give a gap of 9, so the caps hang 6 units lower.
    int gap = pitches[pitches.size() / 2] - heights[heights.size() / 2];
    return gap >= 6 ? gap - 3 : 0;
}

}  // namespace

// `view` must be non-null. It is written only when the name is known; an unknown name returns an
// empty list and leaves `*view` as it was. "K64" reuses the 61-key view size.
std::vector<LayoutKey> KeysForLayout(const std::string& layout, Box* view) {
    if (layout == "K64") {
        const vekora::KeyboardLayout* k61 = vekora::LayoutOf(vekora::DeviceModel::K61);
        *view = {0, 0, static_cast<double>(k61->viewRect.Width()),
                 static_cast<double>(k61->viewRect.Height())};
        return Keys64();
    }
    for (const vekora::KeyboardLayout& l : vekora::AllKeyboardLayouts()) {
        // The map is built once. The loop walks every layout and keeps the one whose id matches
        // the name.
        static const std::map<std::string, vekora::LayoutId> kIds = {
            {"K61", vekora::LayoutId::K61},
            {"Cnc61", vekora::LayoutId::Cnc61},
            {"K61SingleLight", vekora::LayoutId::K61SingleLight},
            {"K68", vekora::LayoutId::K68},
            {"K87", vekora::LayoutId::K87},
            {"K98", vekora::LayoutId::K98}};
        auto it = kIds.find(layout);
        if (it != kIds.end() && it->second == l.id) {
            *view = {0, 0, static_cast<double>(l.viewRect.Width()),
                     static_cast<double>(l.viewRect.Height())};
            return {l.keys.begin(), l.keys.end()};
        }
    }
    return {};
}

// Each cap is the key rectangle inset by 0.75 on every side and lengthened by the cap extension.
// The top face is inset by a side margin. With an extension, the top keeps roughly the key height
// and the extension shows as the front. Without one, a front strip is taken from the cap. For a 42
// x 41 key: cap 40.5 x 39.5, side 3.16, front 5.925, top height 32.575.
KeyboardGeometry ComputeKeyboardGeometry(std::span<const LayoutKey> keys, double width,
                                         double height, const KeyboardLook& look) {
    KeyboardGeometry g;
    if (keys.empty())
        return g;
    const double extend = CapExtension(keys);
    double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
    for (const LayoutKey& k : keys) {
        KeyFace f;
        f.rect = k.rect;
        const double gap = 0.75;
        f.cap = {k.rect.left + gap, k.rect.top + gap, k.rect.Width() - 2 * gap,
                 k.rect.Height() + extend - 2 * gap};
        const double w = f.cap.w, h = f.cap.h;
        const double side = std::clamp(std::min(w, h) * 0.08, 2.0, 3.5);
        if (extend > 0) {
            f.top = {f.cap.x + side, f.cap.y + 1, w - 2 * side, k.rect.Height() - 2.5};
        } else {
            const double front = std::clamp(h * 0.15, 3.0, 6.0);
            f.top = {f.cap.x + side, f.cap.y + 1, w - 2 * side, h - 1 - front};
        }
        g.keys.push_back(f);
        l = std::min(l, f.cap.x), t = std::min(t, f.cap.y);
        r = std::max(r, f.cap.Right()), b = std::max(b, f.cap.Bottom());
    }
    // The bezel is the smallest of the left, right and top margins less 1, clamped to 3..14; keys
    // starting at x 10.75 give 9.75.
    const double bezel = std::clamp(std::min({l, width - r, t}) - 1, 3.0, 14.0);
    const double shadowRoom = 2;
    // The room under the lowest cap, less 2 for the shadow, is split into a bottom band and a
    // front face. For example, room 10 and bezel 9 on plastic give front 4.05 and bottom 5.95. A
    // CNC board keeps a front of 5 and a chin of up to 28.
    double room = height - b - shadowRoom;
    double front = look.cnc ? 5 : std::clamp(bezel * 0.45, 3.0, 6.0);
    double bottom = look.cnc ? std::min(room - front, 28.0) : std::min(room - front, bezel);
    // When the bottom band would fall under 2, the room is re-split so that the front is at least
    // 2 and the bottom at least 1.
    if (bottom < 2) {
        front = std::max(2.0, room - 2);
        bottom = std::max(1.0, room - front);
    }
    g.caseBox = {l - bezel, t - bezel, r - l + 2 * bezel, b - t + bezel + bottom + front};
    // At most 2, and at least 1 less than the bezel, so the well stays within the case.
    const double pad = std::min(2.0, bezel - 1);
    g.well = {l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
    return g;
}

// Arrows get a drawn triangle, Space stays blank, and shifted symbol keys get two lines. Any other
// key shows its label as one line.
Legend LegendFor(std::wstring_view label, int code) {
    static const std::map<int, std::pair<const char*, const char*>> kPairs = {
        {30, {"!", "1"}}, {31, {"@", "2"}},  {32, {"#", "3"}}, {33, {"$", "4"}}, {34, {"%", "5"}},
        {35, {"^", "6"}}, {36, {"&", "7"}},  {37, {"*", "8"}}, {38, {"(", "9"}}, {39, {")", "0"}},
        {45, {"_", "-"}}, {46, {"+", "="}},  {47, {"{", "["}}, {48, {"}", "]"}}, {49, {"|", "\\"}},
        {51, {":", ";"}}, {52, {"\"", "'"}}, {53, {"~", "`"}}, {54, {"<", ","}}, {55, {">", "."}},
        {56, {"?", "/"}}};
    static const std::map<std::wstring_view, const char*> kArrows = {
        {L"Up", "up"}, {L"Down", "down"}, {L"Left", "left"}, {L"Right", "right"}};
    Legend out;
    if (auto a = kArrows.find(label); a != kArrows.end()) {
        out.arrow = a->second;
        return out;
    }
    if (label == L"Space")
        return out;
    // Symbols in pairs only where the layout shows the key under its usual label (the
    // 68-key board's Home key sends the grave-accent code but is labelled Home).
    if (auto p = kPairs.find(code); p != kPairs.end() && vekora::KeyLabelOf(code) == label) {
        out.top = p->second.first;
        out.bottom = p->second.second;
        return out;
    }
    out.top = Utf8(label);
    // Words ("Shift", "PgUp") are set smaller than single signs and function-key names.
    const bool functionKey = label.size() <= 3 && label[0] == L'F' && label.size() > 1 &&
                             label[1] >= L'0' && label[1] <= L'9';
    out.word = label.size() > 1 && !functionKey;
    return out;
}

namespace {

void DrawArrow(cairo_t* cr, const std::string& dir, double cx, double cy, double s,
               const Colour& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The triangle points up at angle 0 and is rotated to point its way. Stroking it with a round
    // join rounds its corners.
    double angle = dir == "up" ? 0 : dir == "right" ? M_PI / 2 : dir == "down" ? M_PI : -M_PI / 2;
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -s * 0.45);
    cairo_line_to(cr, s * 0.42, s * 0.3);
    cairo_line_to(cr, -s * 0.42, s * 0.3);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawLegend(cairo_t* cr, const Legend& lg, const Box& top, const Colour& colour) {
    // The base size is 40% of the top face's height, clamped to 7..12.5; a top face 32.575 high
    // gives 12.5.
    const double base = std::clamp(top.h * 0.4, 7.0, 12.5);
    if (!lg.arrow.empty()) {
        DrawArrow(cr, lg.arrow, top.Cx(), top.Cy(), base * 0.75, colour);
        return;
    }
    if (lg.top.empty())
        return;
    if (!lg.bottom.empty()) {
        TextStyle t{base * 0.78, 500, colour};
        DrawText(cr, lg.top, {top.x, top.y + top.h * 0.06, top.w, top.h * 0.44}, t);
        DrawText(cr, lg.bottom, {top.x, top.y + top.h * 0.5, top.w, top.h * 0.44}, t);
        return;
    }
    TextStyle t{lg.word ? std::max(6.5, base * 0.7) : base, 500, colour};
    double w = 0, h = 0;
    MeasureText(cr, lg.top, t, &w, &h);
    // A label measured 40 wide on a face with 30 of room has its size scaled by 0.75.
    if (w > top.w - 4)
        t.size *= (top.w - 4) / w;
    DrawText(cr, lg.top, top, t);
}

void CaseSurface(cairo_t* cr, const Box& top, double r, const Colour& base, bool cnc) {
    FillVerticalGradient(cr, top, r, base.Mix(Colour{1, 1, 1, 1}, cnc ? 0.2 : 0.3),
                         base.Mix(Colour{0, 0, 0, 1}, cnc ? 0.06 : 0.02));
    if (cnc) {
        // Brushed aluminium: fine horizontal lines of slightly varying brightness.
        cairo_save(cr);
        RoundRectPath(cr, top, r);
        cairo_clip(cr);
        // A fixed seed gives the same streaks on every run. Bits 16..23 of each linear
        // congruential step give v in 0..1. Lines with v above 0.5 lighten at up to 5% alpha;
        // lines below darken at up to 3%.
        unsigned seed = 12345;
        for (double y = top.y; y < top.Bottom(); y += 0.5) {
            seed = seed * 1103515245u + 12345u;
            double v = ((seed >> 16) & 0xFF) / 255.0;
            cairo_rectangle(cr, top.x, y, top.w, 0.5);
            SetColour(
                cr, v > 0.5 ? Colour{1, 1, 1, (v - 0.5) * 0.1} : Colour{0, 0, 0, (0.5 - v) * 0.06});
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

// A horizontal gradient across the well. "rgb" spreads seven hues at stops 0, 1/6 … 1 with alpha
// 0.24. Every other light but "none", "ghost" included, is flat white at 0.16. The caller clips it
// to the recess.
void Glow(cairo_t* cr, const Box& well, const std::string& light) {
    if (light == "none")
        return;
    cairo_pattern_t* p = cairo_pattern_create_linear(well.x, 0, well.Right(), 0);
    if (light == "rgb") {
        const double hues[][3] = {{1, 0.25, 0.35}, {1, 0.6, 0.1}, {0.95, 0.9, 0.2},
                                  {0.2, 0.9, 0.5}, {0.2, 0.7, 1}, {0.45, 0.35, 1},
                                  {0.9, 0.3, 0.9}};
        for (int i = 0; i < 7; ++i)
            cairo_pattern_add_color_stop_rgba(p, i / 6.0, hues[i][0], hues[i][1], hues[i][2], 0.24);
    } else {
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.16);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.16);
    }
    cairo_rectangle(cr, well.x, well.y, well.w, well.h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void DrawKeyboard(cairo_t* cr, std::span<const LayoutKey> keys, double width, double height,
                  const KeyboardLook& look) {
    KeyboardGeometry g = ComputeKeyboardGeometry(keys, width, height, look);
    const std::string& tone = look.body;
    // A ghost light always uses the ghost cap colours, whatever caps were asked for.
    const std::string caps = look.light == "ghost" ? "ghost" : look.caps;
    const double r = look.cnc ? 7 : 10;
    const Box& cs = g.caseBox;
    // The top surface is the case box minus this strip at its bottom.
    const double front = look.cnc ? 5 : std::clamp((g.well.x - cs.x) * 0.45, 3.0, 6.0);

    SoftShadow(cr, {cs.x + 4, cs.y + 4, cs.w - 8, cs.h - 4}, r, 5, 2, 0.22);
    FillRoundRect(cr, cs, r, Kb("front", tone));
    StrokeRoundRectInside(cr, cs, r, Colour{0, 0, 0, 0.16});
    Box top{cs.x, cs.y, cs.w, cs.h - front};
    CaseSurface(cr, top, r, Kb("case", tone), look.cnc);
    StrokeRoundRectInside(cr, top, r, Colour{1, 1, 1, look.cnc ? 0.7 : 0.45});
    if (look.cnc)
        StrokeRoundRectInside(cr, top.Inset(1), r - 1, Colour{0, 0, 0, 0.12});
    // Where the top surface turns into the front face.
    cairo_rectangle(cr, cs.x + r, top.Bottom() - 0.5, cs.w - 2 * r, 1);
    SetColour(cr, Colour{0, 0, 0, 0.12});
    cairo_fill(cr);

    // The recess the keys sit in follows the keys: where a board leaves a space (the
    // navigation cluster, the gap above the arrows) the case surface shows.
    const double pad = std::min(2.0, g.well.x - cs.x - 1);
    // Each cap is grown by `pad` into a rounded rectangle. The winding rule joins the overlaps
    // into one recess. The path is rebuilt for the clip because the fill consumes it.
    auto wellPath = [&] {
        cairo_new_path(cr);
        for (const KeyFace& f : g.keys)
            RoundRectPath(cr, f.cap.Inset(-pad), 4);
    };
    wellPath();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, Kb("well", caps));
    cairo_fill(cr);
    cairo_save(cr);
    wellPath();
    cairo_clip(cr);
    // Caps painted over it hide most of the glow, so it shows in the gaps between keys.
    Glow(cr, g.well, look.light);
    cairo_restore(cr);

    const Colour cap = Kb("cap", caps), side = Kb("cap-side", caps);
    const Colour legend = Kb("legend", caps);
    // `keys[i]` and `g.keys[i]` refer to the same key because the geometry pushes one face per
    // key, in order.
    for (std::size_t i = 0; i < g.keys.size(); ++i) {
        const KeyFace& f = g.keys[i];
        // The corner radius is 12% of the cap's smaller side, clamped to 2.5..5. The cap body is a
        // side-colour gradient, and the top face is lighter on top of it. The highlight runs at y
        // + 0.5 so that a 1-wide line covers one whole pixel row.
        const double rc = std::clamp(std::min(f.cap.w, f.cap.h) * 0.12, 2.5, 5.0);
        FillVerticalGradient(cr, f.cap, rc, side.Mix(cap, 0.35),
                             side.Mix(Colour{0, 0, 0, 1}, 0.08));
        FillVerticalGradient(cr, f.top, rc - 1, cap.Mix(Colour{1, 1, 1, 1}, 0.35), cap);
        cairo_new_path(cr);
        cairo_move_to(cr, f.top.x + rc, f.top.y + 0.5);
        cairo_line_to(cr, f.top.Right() - rc, f.top.y + 0.5);
        SetColour(cr, Colour{1, 1, 1, 0.35});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (look.legends)
            DrawLegend(cr, LegendFor(keys[i].label, keys[i].code), f.top, legend);
    }

    // The chin is the case between the bottom of the well and the front face. The engraving needs
    // a CNC case and a chin of at least 16.
    double chin = cs.Bottom() - front - g.well.Bottom();
    if (look.cnc && chin >= 16) {
        // The maker's name engraved in the chin of the machined case.
        Box band{cs.x, g.well.Bottom(), cs.w, chin};
        TextStyle t{std::min(10.0, chin * 0.42), 700, Colour{1, 1, 1, 0.45}};
        t.letterSpacing = 2.5;
        // The name is drawn twice: a light copy 0.8 lower, then one in the case colour, which
        // makes it look cut in.
        DrawText(cr, "VEKORA", {band.x, band.y + 0.8, band.w, band.h}, t);
        t.colour = Kb("front", tone).WithAlpha(0.75);
        DrawText(cr, "VEKORA", band, t);
    }
}

namespace {

// Only the light value is checked. Any case or caps name is accepted and left to the palette
// lookup.
bool ParseLook(const PaintContext& c, KeyboardLook& look) {
    look.body = c.entry.Arg("case", "white");
    look.caps = c.entry.Arg("caps", "white");
    look.light = c.entry.Arg("light", "rgb");
    look.cnc = c.entry.Arg("finish", "plastic") == "cnc";
    if (look.light != "rgb" && look.light != "single" && look.light != "none" &&
        look.light != "ghost")
        return c.Fail("light is rgb, single, none or ghost");
    return true;
}

bool Keyboard(const PaintContext& c) {
    KeyboardLook look;
    if (!ParseLook(c, look))
        return false;
    Box view;
    std::vector<LayoutKey> keys = KeysForLayout(c.entry.Arg("layout"), &view);
    if (keys.empty())
        return c.Fail("unknown layout=" + c.entry.Arg("layout"));
    // The view stretches its picture over itself: a picture of any other size would put
    // the keys beside their clickable rectangles.
    if (view.w != c.entry.width || view.h != c.entry.height)
        return c.Fail("a " + c.entry.Arg("layout") + " picture must be " +
                      std::to_string(static_cast<int>(view.w)) + " x " +
                      std::to_string(static_cast<int>(view.h)) + ", the size of its view");
    // A ghost board shows no legends and uses the ghost tone for both the case and the caps.
    if (look.light == "ghost") {
        look.legends = false;
        look.body = "ghost";
        look.caps = "ghost";
    }
    DrawKeyboard(c.cr, keys, view.w, view.h, look);
    return true;
}

// A small keyboard for the device list: the same drawing scaled into the picture.
bool KeyboardTab(const PaintContext& c) {
    KeyboardLook look;
    if (!ParseLook(c, look))
        return false;
    Box view;
    std::vector<LayoutKey> keys = KeysForLayout(c.entry.Arg("layout"), &view);
    if (keys.empty())
        return c.Fail("unknown layout=" + c.entry.Arg("layout"));
    look.legends = false;
    if (look.light == "ghost")
        look.body = look.caps = "ghost";
    KeyboardGeometry g = ComputeKeyboardGeometry(keys, view.w, view.h, look);
    Box all = c.All();
    // k fits the case into the picture with 6 units spare across and 8 down. The translation puts
    // the centre of the case at the centre of the picture. A 660 x 240 case in a 96 x 48 picture
    // gives k = min(0.136, 0.167) = 0.136.
    double k = std::min((all.w - 6) / g.caseBox.w, (all.h - 8) / g.caseBox.h);
    cairo_save(c.cr);
    cairo_translate(c.cr, all.Cx() - (g.caseBox.x + g.caseBox.w / 2) * k,
                    all.Cy() - (g.caseBox.y + g.caseBox.h / 2) * k);
    cairo_scale(c.cr, k, k);
    DrawKeyboard(c.cr, keys, view.w, view.h, look);
    cairo_restore(c.cr);
    return true;
}

}  // namespace

// Registers the two painters under the style names the manifest uses.
void AddKeyboardPainters(PainterTable& t) {
    t["keyboard"] = Keyboard;
    t["keyboard-tab"] = KeyboardTab;
}

}  // namespace skingen
