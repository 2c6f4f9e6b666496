// Where the application's small dialogs open: centred over their owner while the owner is
// shown, else centred on the screen's work area (a message of a program that sits in the
// tray still appears where the user looks). Screen coordinates.
#pragma once

#include "vkui/platform/Platform.h"

namespace vekora {

inline VKUI::CRect CentredOver(VKUI::HWND owner, int width, int height) {
    VKUI::Platform& platform = VKUI::Platform::Get();
    const bool shown = owner && platform.IsWindow(owner) && platform.IsWindowVisible(owner) &&
                       !platform.IsIconic(owner);
    const VKUI::CRect area = shown ? platform.GetWindowRect(owner) : platform.GetWorkArea();
    const int left = area.left + (area.Width() - width) / 2;
    const int top = area.top + (area.Height() - height) / 2;
    return VKUI::CRect(left, top, left + width, top + height);
}

}  // namespace vekora
