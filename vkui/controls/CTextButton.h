// A text button: the title alone, like a link. Its colour follows the state (the text
// colour, the selection colour while hovered, a darker shade while pressed, grey when
// disabled) and it is underlined while hovered. A background picture, when set, is drawn
// as MButton draws it.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class CTextButton : public MButton {
public:
    CTextButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CTextButton"; }

protected:
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
    ARGB TextColorFor(int state) const override;
    FontSpec TitleFont(int state) const override;
};

}  // namespace VKUI
