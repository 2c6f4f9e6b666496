// Fitting the tray icon into the square an XEmbed tray gives it: the best of the supplied
// sizes is scaled (keeping its proportions, centred) into a premultiplied ARGB buffer, ready
// to be composited over the tray's background.
#pragma once

#include <cstdint>
#include <vector>

#include "app/platform/tray/TrayIcon.h"

namespace vekora {

// The image to scale for a width × height area: the smallest one that covers it, else the
// largest. Null when none is usable.
const TrayImage* PickTrayImage(const std::vector<TrayImage>& images, int width, int height);

// width × height premultiplied 0xAARRGGBB pixels (transparent around the icon). Empty when
// the area is empty or `image` is unusable.
std::vector<uint32_t> ScaleTrayImage(const TrayImage& image, int width, int height);

}  // namespace vekora
