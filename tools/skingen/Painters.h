// The painters: one drawing routine per manifest style. A painter draws the whole picture
// (every frame of a strip) in logical pixels onto a context that the caller has scaled to
// the target resolution, so the same routine yields the 1x picture, its @2x twin, a contact
// sheet cell or a vector figure in a user guide.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Draw.h"
#include "SkinManifest.h"

namespace skingen {

struct PaintContext {
    const SkinEntry& entry;
    cairo_t* cr;
    double scale;        // device pixels per logical pixel (1 for vector targets)
    std::string* error;  // set when the entry's arguments cannot be drawn

    bool Fail(const std::string& why) const {
        if (error)
            *error = why;
        return false;
    }
    // The box of frame i of the strip.
    Box Frame(int i) const {
        double fw = entry.FrameWidth();
        return {i * fw, 0, fw, static_cast<double>(entry.height)};
    }
    Box All() const {
        return {0, 0, static_cast<double>(entry.width), static_cast<double>(entry.height)};
    }
};

// Draws the picture; false (with ctx.error set) when the style's arguments are wrong.
using Painter = std::function<bool(const PaintContext&)>;
using PainterTable = std::map<std::string, Painter>;

void AddControlPainters(PainterTable& table);
void AddIconPainters(PainterTable& table);
void AddKeyboardPainters(PainterTable& table);
void AddBrandPainters(PainterTable& table);

// Every style the manifest may name.
const PainterTable& AllPainters();

}  // namespace skingen
