// Test helpers: the shipped manifest, picture sizes read from file headers, and the picture
// names a source text loads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SkinManifest.h"

namespace skingen::testing {

// The manifest of the build; fails the calling test when it cannot be read or parsed.
const Manifest& ShippedManifest();

struct PixelSize {
    int width = 0, height = 0;
};
// The size of a PNG or GIF file from its header; nothing when the file is missing or is
// not such a picture.
std::optional<PixelSize> PictureSize(const std::string& path);
// The image sizes an icon file lists in its directory.
std::vector<int> IconFileSizes(const std::string& path);

struct LoadedName {
    std::string name;   // normalised: "icon/x.png"
    int frames = 0;     // the frame count the call passes next to the name, 0 when none
    std::string where;  // file:line
};
// Every picture name (".png", ".gif", ".ico" string literal) in a source text, with the
// frame count when the literal is directly followed by an integer argument.
std::vector<LoadedName> ScanPictureNames(const std::string& source, const std::string& file);
// The same over every .h and .cpp file below `root`.
std::vector<LoadedName> ScanSourceTree(const std::string& root);

}  // namespace skingen::testing
