// A one-line text that reacts to the mouse: when the title is wider than the control it is
// shown cut with an ellipsis, and while the pointer rests on it the text slides left to
// reveal the rest (pausing at both ends), returning to its start when the pointer leaves.
// Hovering shows the hover colour; a click (press and release inside) sends code 2 (0, 0).
// Sliding runs on a 30 ms control timer only while needed. UI thread only.
#pragma once

#include "vkui/controls/MText.h"

namespace VKUI {

class MoveShowText : public MText {
public:
    MoveShowText(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                 int visible = 1, int enabled = 1);
    ~MoveShowText() override;
    const wchar_t* GetClassNameW() const override { return L"MoveShowText"; }
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlTimer() override;

    void SetHoverColor(ARGB colour) { hoverColour_ = colour; }
    // How far the text is slid to the left, in pixels.
    int GetSlide() const { return slide_; }
    bool IsHover() const { return hover_; }

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    int Overflow() const;
    void SetHover(bool hover);
    bool hover_ = false;
    bool armed_ = false;
    int slide_ = 0;
    int pause_ = 0;
    ARGB hoverColour_;
};

}  // namespace VKUI
