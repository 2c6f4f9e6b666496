// A text button whose title is drawn as GDI text output draws it (opaque colour); otherwise
// CTextButton.
#pragma once

#include "vkui/controls/CTextButton.h"

namespace VKUI {

class CGDITextButton : public CTextButton {
public:
    CGDITextButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                   int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CGDITextButton"; }

protected:
    void DrawTitle(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                   const FontSpec& font, unsigned format) override;
};

}  // namespace VKUI
