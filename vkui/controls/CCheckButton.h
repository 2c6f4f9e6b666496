// The check box. Its state index runs over 8 frames of its picture: 0 normal, 1 hover,
// 2 pressed, 3 disabled, and 4..7 the same with the check set. A picture narrower than the
// control is the box: drawn at its natural size at the left, the title 6 pixels after it; a
// picture as wide as the control is drawn over all of it with the title centred.
//
// A click (press and release inside) toggles the check and sends code 2 (0, 0). Space, or
// Enter, while the box holds the focus, or its hot key, toggles it and sends code 7
// (0, check). SetCheck changes nothing while the box is disabled. UI thread only.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class CCheckButton : public MButton {
public:
    CCheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                 int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CCheckButton"; }
    void SetControlEnabled(int enabled) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    void Inspect(InspectState& out) const override;

    int GetCheck() const { return check_; }
    // Returns the check afterwards (unchanged while disabled).
    virtual int SetCheck(int check);

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
    void DrawContent(HDC& hdc, const CRect& rect, int state) override;
    ARGB TextColorFor(int state) const override;
    // What a click does (toggle) and what the keyboard does (toggle, code 7).
    virtual void OnClicked();
    void ActivateByKey() override;
    // The state index for hover (0/1) with the check added.
    int CheckedState(int base) const { return base + (check_ ? 4 : 0); }
    // Whether the picture covers the whole control rather than being a box beside the text.
    bool PictureIsWhole() const;
    // The box's rect for the fallback drawing and the picture.
    CRect BoxRect() const;

    int check_ = 0;
};

}  // namespace VKUI
