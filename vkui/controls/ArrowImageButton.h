// ArrowImageButton: a plain image button (four frames: normal, hover, pressed, disabled) for
// controls that need small arrow buttons of their own. Code 1 on a press inside, code 2 on a
// release inside after a press. Without a picture it draws a chevron pointing up or down.
// It stands in where the factory's "CImageButton" is not available. UI thread only.
#pragma once

#include "vkui/core/MControlFont.h"

namespace VKUI {

class ArrowImageButton : public MControlFont {
public:
    ArrowImageButton(MObject* parent, unsigned id, CRect rect, bool pointsUp);

    const wchar_t* GetClassNameW() const override { return L"ArrowImageButton"; }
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
    bool up_;
    int state_ = 0;
};

}  // namespace VKUI
