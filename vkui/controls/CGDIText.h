// A label whose text is drawn as GDI text output draws it (opaque colours); otherwise MText.
#pragma once

#include "vkui/controls/MText.h"

namespace VKUI {

class CGDIText : public MText {
public:
    CGDIText(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1);
    const wchar_t* GetClassNameW() const override { return L"CGDIText"; }

protected:
    void DrawRun(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                 unsigned format) override;
};

}  // namespace VKUI
