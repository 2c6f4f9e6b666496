// The pictogram library: line pictograms drawn on a 24-unit grid and scaled to any size,
// always with the manifest's one stroke weight (rule "stroke", in logical pixels), round
// caps and joins. Every icon, menu entry, list row and page tile takes its pictogram here,
// so the set stays one family.
#pragma once

#include <string>
#include <vector>

#include "Draw.h"

namespace skingen {

// Draws pictogram `name` into the square (x, y, size, size). False for an unknown name.
bool DrawGlyph(cairo_t* cr, const std::string& name, double x, double y, double size,
               const Colour& colour);
// The same with an explicit stroke weight in logical pixels.
bool DrawGlyph(cairo_t* cr, const std::string& name, double x, double y, double size,
               const Colour& colour, double strokePx);
bool HasGlyph(const std::string& name);
std::vector<std::string> GlyphNames();

}  // namespace skingen
