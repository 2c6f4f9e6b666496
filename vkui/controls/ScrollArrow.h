// One arrow button at an end of a scroll bar (ids 4 up, 5 down, 6 left, 7 right). A press
// steps the owning bar by one step backwards (up/left) or forwards (down/right), as the user
// would expect from an arrow; the bar then tells its own owner. Draws frame 0..3 (normal,
// hover, pressed, disabled) of its picture, or a small triangle without one.
#pragma once

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MScroll;

class ScrollArrow : public MControlFont {
public:
    ScrollArrow(MScroll* bar, unsigned id, CRect rect);

    const wchar_t* GetClassNameW() const override { return L"ScrollArrow"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    void SetControlEnabled(int enabled) override;
    int GetState() const { return state_; }

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    void SetState(int state);
    MScroll* bar_;
    int state_ = 0;
};

}  // namespace VKUI
