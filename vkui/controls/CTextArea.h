// A text area: a filled (optionally fading) and optionally framed rectangle, like CArea,
// with wrapped text inside it, 4 pixels from its edges. SetTransparent(direction, length,
// colour) fades the fill over the background (lengths are percentages; 0 gives a flat fill);
// SetFrame(on, colour, width) draws the frame.
#pragma once

#include "vkui/controls/MText.h"

namespace VKUI {

class CTextArea : public MText {
public:
    CTextArea(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1,
              int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CTextArea"; }
    void DrawControl(HDC& hdc, CRect clip) override;

    void SetTransparent(int direction, int length, COLORREF colour);
    void SetTransparent(int direction, int length1, int length2, COLORREF colour);
    void SetFrame(int on, ARGB colour, int width = 1);
    COLORREF GetFillColor() const { return fill_; }

private:
    int direction_ = 1;
    int length1_ = 0;
    int length2_ = 0;
    COLORREF fill_ = 0xFFFFFF;
    int frame_ = 0;
    ARGB frameColour_ = 0xFE050505;
    int frameWidth_ = 1;
};

}  // namespace VKUI
