// A number field with a minus button at its left end and a plus button at its right end
// (MSpinButton otherwise).
#pragma once

#include "vkui/controls/MSpinButton.h"

namespace VKUI {

class CSpinButton : public MSpinButton {
public:
    CSpinButton(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CSpinButton"; }

protected:
    bool ArrowsAtBothEnds() const override { return true; }
};

}  // namespace VKUI
