// The button of the confirmation boxes: an icon (optional) and a title over a 4-state picture
// drawn as a nine-grid; MButton in every respect, under its own factory name.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class ResetButton : public MButton {
public:
    ResetButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"ResetButton"; }
};

}  // namespace VKUI
