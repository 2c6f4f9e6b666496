// Where the application's small dialogs open: centred over their owner while the owner is
// shown, else centred on the screen's work area (a message of a program that sits in the
// tray still appears where the user looks). Screen coordinates.
#pragma once

#include <algorithm>

#include "vkui/platform/Platform.h"

namespace vekora {

inline VKUI::CRect CentredOver(VKUI::HWND owner, int width, int height) {
    VKUI::Platform& platform = VKUI::Platform::Get();
    const bool shown = owner && platform.IsWindow(owner) && platform.IsWindowVisible(owner) &&
                       !platform.IsIconic(owner);
    const VKUI::CRect screen = platform.GetWorkArea();
    const VKUI::CRect area = shown ? platform.GetWindowRect(owner) : screen;
    // Inside the screen, even when the owner reaches past its edges.
    const int left = std::clamp(area.left + (area.Width() - width) / 2, screen.left,
                                std::max(screen.left, screen.right - width));
    const int top = std::clamp(area.top + (area.Height() - height) / 2, screen.top,
                               std::max(screen.top, screen.bottom - height));
    return VKUI::CRect(left, top, left + width, top + height);
}

}  // namespace vekora
