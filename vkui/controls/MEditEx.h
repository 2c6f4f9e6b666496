// A one-line text field hosted in a panel (factory name "MEditEx"): MRichEdit with a single
// line, vertically centred, and the field's frame (or its picture, 4 states, via SetImage).
#pragma once

#include "vkui/controls/MRichEdit.h"

namespace VKUI {

class MEditEx : public MRichEdit {
public:
    MEditEx(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1,
            int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"MEditEx"; }

protected:
    CRect EditorRect() const override;
    void DrawFrame(HDC& hdc, const CRect& rect) override;
    // Space the frame keeps on the left (CLogonEdit puts its icon there).
    virtual int LeftInset() const { return 6; }
};

}  // namespace VKUI
