// The palette and design rules of the manifest, as the painters read them. One theme is
// installed before drawing starts; a colour or rule the manifest does not define is recorded
// as an error (and drawn magenta) so that a typo can never pass unnoticed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SkinManifest.h"

namespace skingen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static Colour Rgb(std::uint32_t rgb, double alpha = 1.0);
    Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // The colour t of the way from this one to `other` (alpha included).
    Colour Mix(const Colour& other, double t) const;
};

class Theme {
public:
    // Installs the palette and rules of `manifest` for every painter.
    static void Install(const Manifest& manifest);
    // A palette colour by name.
    static Colour Pal(const std::string& name);
    // A numeric rule value (`index` into the rule's values).
    static double Rule(const std::string& name, std::size_t index = 0);
    // The text face all pictures use.
    static std::string Face();
    // Names asked for that the manifest does not define.
    static std::vector<std::string> Missing();
};

}  // namespace skingen
