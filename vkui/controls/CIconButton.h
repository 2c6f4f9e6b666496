// An icon and a text (class name "IconButton"): the icon (SetIconImage) 8 pixels from the
// left edge, the title 6 pixels after it. Without a state picture the button has no
// background of its own and shows hover and press as a light shade.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class CIconButton : public MButton {
public:
    CIconButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"IconButton"; }

protected:
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
    void DrawContent(HDC& hdc, const CRect& rect, int state) override;
};

}  // namespace VKUI
