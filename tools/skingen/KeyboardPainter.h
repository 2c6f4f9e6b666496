// Keyboard pictures drawn from the key layouts the keyboard view is filled with, so that
// every key of the picture lies exactly under its clickable rectangle.
//
// Coordinates are the view's own pixels (the picture is stretched to the view, and the
// picture is made exactly the view's size). A key is drawn as a keycap seen slightly from
// the front: its rectangle holds the top face and the front side below it; where a layout
// leaves a tall gap between rows (the CNC board), the front side hangs below the rectangle
// and the rectangle is the top face alone. The case lies around the keys with a bezel as
// wide as the view allows, shows its own front face and casts a soft shadow.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "Draw.h"
#include "app/device/KeyboardLayouts.h"

namespace skingen {

struct KeyboardLook {
    std::string body = "white";  // case tone: palette kb-case-<body>, kb-front-<body>
    std::string caps = "white";  // keycap tone: kb-cap-<caps>, kb-cap-side-, kb-legend-, kb-well-
    std::string light = "rgb";   // rgb, single or none: the glow between the keys; ghost: a
                                 // dark, unlabelled stand-in for a keyboard to come
    bool cnc = false;            // machined aluminium case with a chin
    bool legends = true;
};

struct KeyFace {
    vekora::KeyRect rect;  // the clickable rectangle
    Box cap;               // the whole keycap as drawn
    Box top;               // its top face
};

struct KeyboardGeometry {
    Box caseBox;  // the case including its front face
    Box well;     // the recess the keys sit in
    std::vector<KeyFace> keys;
};

// The keys a picture style names: the six layouts of the key tables, and "K64" (the
// 64-key board, which has no clickable layout and is derived from the 61-key one).
std::vector<vekora::LayoutKey> KeysForLayout(const std::string& layout, Box* view);

KeyboardGeometry ComputeKeyboardGeometry(std::span<const vekora::LayoutKey> keys, double width,
                                         double height, const KeyboardLook& look);

void DrawKeyboard(cairo_t* cr, std::span<const vekora::LayoutKey> keys, double width, double height,
                  const KeyboardLook& look);

// The legend printed on a key: one or two lines (shifted symbol above the base one).
struct Legend {
    std::string top, bottom;  // bottom empty for one-line legends
    bool word = false;        // a word such as "Shift", set smaller
    std::string arrow;        // "up", "down", "left", "right": drawn as an arrowhead
};
Legend LegendFor(std::wstring_view label, int code);

}  // namespace skingen
