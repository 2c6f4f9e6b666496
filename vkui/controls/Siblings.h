// The controls a grouped control (radio button, swatch) shares its group with: its parent
// control's children, or the window's top-level controls when the parent is a window.
#pragma once

#include <vector>

namespace VKUI {

class MControl;

std::vector<MControl*> SiblingsOf(const MControl* control);

}  // namespace VKUI
