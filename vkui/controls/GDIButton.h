// A push button whose title is drawn as GDI text output draws it (opaque colour); otherwise
// MButton.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class GDIButton : public MButton {
public:
    GDIButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1,
              int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"GDIButton"; }

protected:
    void DrawTitle(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                   const FontSpec& font, unsigned format) override;
};

}  // namespace VKUI
