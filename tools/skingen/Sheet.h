// The contact sheet: every picture of the manifest on one page, labelled with its name,
// size and frame count, on a checkerboard that shows its transparency.
#pragma once

#include <string>

#include "SkinManifest.h"

namespace skingen {

// Writes `path` (the pictures at 1x) and its @2x twin (the pictures drawn at 2x).
bool WriteContactSheets(const Manifest& manifest, const std::string& path);

}  // namespace skingen
