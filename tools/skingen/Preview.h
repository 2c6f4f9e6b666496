// Mocks of the main window's pages, composed from the drawn skin pictures at the window's
// own control rectangles, to judge the pictures where they will be seen.
#pragma once

#include <string>

#include "SkinManifest.h"

namespace skingen {

// Writes page-<key|light|function|music>-<en|zh>.png (1160 x 720) and their @2x twins into
// `outDir`, from the pictures in `skinDir`.
bool WritePagePreviews(const Manifest& manifest, const std::string& skinDir,
                       const std::string& outDir);

}  // namespace skingen
