// A text button with one text colour per state (SetTextButtonColor(normal, hover, pressed,
// disabled), ARGB; -1 is opaque white). Otherwise MButton. Not made by the factory.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class NewColorButton : public MButton {
public:
    NewColorButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                   int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"NewColorButton"; }
    void SetTextButtonColor(ARGB normal, ARGB hover, ARGB pressed, ARGB disabled);
    ARGB GetTextButtonColor(int state) const { return colours_[state & 3]; }

protected:
    ARGB TextColorFor(int state) const override { return colours_[state & 3]; }

private:
    ARGB colours_[4] = {0xFF373737, 0xFF373737, 0xFF373737, 0xFF808080};
};

}  // namespace VKUI
