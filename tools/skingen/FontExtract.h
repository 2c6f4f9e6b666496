// Fonts shipped with the program come from the system's font packages. Debian packs the
// CJK faces as collections (one file, many faces); the program wants one face per file, so
// the face is copied out of the collection into a plain OpenType file.
#pragma once

#include <string>

namespace skingen {

// Finds `family` in `style` through fontconfig and writes that face alone to `out`.
// Fails (with `error` set) when fontconfig's best match is another family.
bool ExtractFontFace(const std::string& family, const std::string& style, const std::string& out,
                     std::string* error);

// The family of the first face in a font file, as fontconfig names it; empty when the file
// holds no font.
std::string FontFileFamily(const std::string& path);

}  // namespace skingen
