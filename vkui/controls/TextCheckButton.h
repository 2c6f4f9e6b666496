// A check button drawn as text only: unchecked in the text colour, checked in the selection
// colour and bold, underlined while hovered, grey when disabled. Behaves as CCheckButton.
#pragma once

#include "vkui/controls/CCheckButton.h"

namespace VKUI {

class TextCheckButton : public CCheckButton {
public:
    TextCheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                    int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"TextCheckButton"; }

protected:
    void DrawBackground(HDC&, const CRect&, int) override {}
    void DrawContent(HDC& hdc, const CRect& rect, int state) override;
    ARGB TextColorFor(int state) const override;
    FontSpec TitleFont(int state) const override;
};

}  // namespace VKUI
