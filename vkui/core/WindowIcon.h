// Window icons: the program icon every managed window shows, and icons from numbered
// resources. Icons reach the window system as straight ARGB pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "vkui/platform/Types.h"

namespace VKUI {

// Decodes an icon file holding PNG images (the largest is taken) or a plain PNG into
// width, height and straight 0xAARRGGBB pixels. False for anything else.
bool DecodeIconBytes(const std::vector<unsigned char>& bytes, int& width, int& height,
                     std::vector<std::uint32_t>& argb);
// Gives hwnd the program icon "vekoradriver.ico" of the skin folder, when it exists.
bool ApplyProgramIcon(HWND hwnd);
// Gives hwnd the icon of the application's numbered resource (type "ICO", else "PNG").
bool ApplyResourceIcon(HWND hwnd, unsigned resId);

}  // namespace VKUI
