// A radio-like selectable button (class name "RadioButtonEx"): a radio button drawn as a
// push button. Its 8-frame picture (4..7 selected) is a nine-grid over the whole control
// with the title centred; without a picture the selected button is filled with the
// selection colour.
#pragma once

#include "vkui/controls/CRadioButton.h"

namespace VKUI {

class CSelectButton : public CRadioButton {
public:
    CSelectButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                  int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"RadioButtonEx"; }

protected:
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
    void DrawContent(HDC& hdc, const CRect& rect, int state) override;
    ARGB TextColorFor(int state) const override;
};

}  // namespace VKUI
