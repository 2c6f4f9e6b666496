// A check box whose title is drawn as GDI text output draws it (opaque colour); otherwise
// CCheckButton.
#pragma once

#include "vkui/controls/CCheckButton.h"

namespace VKUI {

class CGDICheckButton : public CCheckButton {
public:
    CGDICheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                    int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CGDICheckButton"; }

protected:
    void DrawTitle(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                   const FontSpec& font, unsigned format) override;
};

}  // namespace VKUI
