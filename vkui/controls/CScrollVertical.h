// The vertical scroll bar: MScroll along y. Its picture is the manager's vertical scroll-bar
// resource (GetScrollVID, 4 frames) or the skin file "img_scroll_v.png" (1 frame).
#pragma once

#include "vkui/controls/MScroll.h"

namespace VKUI {

class CScrollVertical : public MScroll {
public:
    CScrollVertical(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CScrollVertical"; }

protected:
    bool IsVertical() const override { return true; }
    unsigned ResourceId() const override;
    const wchar_t* SkinFile() const override { return L"img_scroll_v.png"; }
};

}  // namespace VKUI
