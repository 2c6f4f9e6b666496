// Decodes a GIF file (87a or 89a) into its composed animation frames: each frame is the
// whole logical screen as it looks after that frame, with the frame's display time. Handles
// global and local colour tables, transparency, interlacing and the three disposal methods.
// A damaged file yields the frames decoded before the damage (none: an empty result).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vkui/core/Image.h"

namespace VKUI {

struct GifFrame {
    std::shared_ptr<Image> image;
    int delayMs = 100;
};

std::vector<GifFrame> DecodeGif(const unsigned char* data, std::size_t size);
std::vector<GifFrame> DecodeGifFile(const std::string& path);

}  // namespace VKUI
