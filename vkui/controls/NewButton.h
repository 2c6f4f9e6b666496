// NewButton: an icon-and-text push button (the profile button, "Create Macro", "Record").
// The push button's rules: a press inside sends code 1, a pressed button keeps its pressed
// look while the pointer moves, and the release inside sends code 2 only after a press on the
// button. Default text colours: 0xFF373737, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF323232.
#pragma once

#include "vkui/controls/NewColorButton.h"

namespace VKUI {

class NewButton : public NewColorButton {
public:
    NewButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1,
              int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"NewButton"; }
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
};

}  // namespace VKUI
