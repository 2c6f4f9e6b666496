// The manifest: the one list of every picture the program loads, with its size, frame count
// and drawing style, plus the palette and the design rules the painters follow.
//
// Line forms (a '#' starts a comment):
//   palette NAME RRGGBB                      a named colour of the palette
//   rule NAME VALUE...                       a design rule (grid, radii, stroke weight, face)
//   NAME WIDTH HEIGHT FRAMES STYLE [KEY=VALUE]...
//                                            a picture below the skin folder; WIDTH is the
//                                            whole strip, FRAMES equal frames side by side
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace skingen {

struct SkinEntry {
    std::string name;  // relative to skins/theme1/, '/' separated
    int width = 0;     // whole strip, logical pixels
    int height = 0;
    int frames = 1;
    std::string style;
    std::map<std::string, std::string> args;
    int line = 0;

    int FrameWidth() const { return width / frames; }
    // The value of KEY=VALUE, or `fallback` when the entry has none.
    std::string Arg(const std::string& key, const std::string& fallback = {}) const;
    int IntArg(const std::string& key, int fallback) const;
    // "png", "gif" or "ico".
    std::string Extension() const;
    // The name of the twin drawn at twice the resolution ("a/b@2x.png"); empty for icon
    // files, which hold every size in one file.
    std::string TwinName() const;
};

struct Manifest {
    std::vector<SkinEntry> entries;
    std::map<std::string, std::uint32_t> palette;  // name -> 0xRRGGBB
    std::map<std::string, std::vector<std::string>> rules;

    const SkinEntry* Find(const std::string& name) const;
};

// Parses the manifest text; malformed lines are reported in `errors` ("line N: ...") and
// skipped.
Manifest ParseManifest(const std::string& text, std::vector<std::string>& errors);

// A skin picture name as the program writes it ("icon\\x.png", "device//kb.png",
// "\\icon\\x.png") in the manifest's form ("icon/x.png").
std::string NormalizeSkinName(const std::string& name);

}  // namespace skingen
