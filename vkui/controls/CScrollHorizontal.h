// The horizontal scroll bar: MScroll along x. Its picture is the manager's horizontal
// scroll-bar resource (GetScrollHID, 4 frames) or the skin file "img_scroll_h.png" (1 frame).
#pragma once

#include "vkui/controls/MScroll.h"

namespace VKUI {

class CScrollHorizontal : public MScroll {
public:
    CScrollHorizontal(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CScrollHorizontal"; }

protected:
    bool IsVertical() const override { return false; }
    unsigned ResourceId() const override;
    const wchar_t* SkinFile() const override { return L"img_scroll_h.png"; }
};

}  // namespace VKUI
