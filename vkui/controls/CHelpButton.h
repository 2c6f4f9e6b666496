// A help button: an image button that shows only a hover state (frame 1 while hovered or
// pressed, frame 0 otherwise; frame 3 when disabled if the picture has it). Without a
// picture it draws a circled question mark.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class CHelpButton : public MButton {
public:
    CHelpButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CHelpButton"; }

protected:
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
    void DrawContent(HDC& hdc, const CRect& rect, int state) override;
};

}  // namespace VKUI
