// NewButton: an icon-and-text push button (the profile button, "Create Macro", "Record").
// Move: hover inside, normal outside, but a pressed button keeps its pressed look; press
// inside: pressed, code 1; release inside sends code 2 only after a press on the button.
// Default text colours: 0xFF373737, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF323232. UI thread only.
#pragma once

#include "vkui/controls/IconTextButton.h"

namespace VKUI {

class NewButton : public IconTextButton {
public:
    NewButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1,
              int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"NewButton"; }
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
};

}  // namespace VKUI
