// An image button with a one-frame picture: the states are shown by the control itself
// (hover lightens the picture, pressed darkens it and shifts it by a pixel, disabled fades
// it), for pictures that come without a state strip.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class SingleImageButton : public MButton {
public:
    SingleImageButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                      int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"SingleImageButton"; }
    int SetImage(const wchar_t* path, int frames) override;
    using MButton::SetImage;

protected:
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
};

}  // namespace VKUI
