// An image button: MButton whose state picture is stretched over the whole button instead
// of being drawn as a nine-grid (title bar buttons, link icons).
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class CImageButton : public MButton {
public:
    CImageButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                 int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CImageButton"; }

protected:
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
};

}  // namespace VKUI
