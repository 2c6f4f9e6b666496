// A colour swatch (class name "ColorButton"): a rounded square of one colour. Swatches that
// share a group name behave as a radio group: clicking one checks it (a ring marks it) and
// unchecks the others of the group. Notifications as MButton (code 1 on press, code 2 on
// click), code 2 carrying the swatch's colour (COLORREF) in lParam. A state picture, when
// set, is drawn behind the colour, which is then inset by 3 pixels.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class CColorButton : public MButton {
public:
    CColorButton(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"ColorButton"; }
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    void Inspect(InspectState& out) const override;

    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return colour_; }
    void SetGroupName(const CString& group) { group_ = group; }
    CString GetGroupName() const { return group_; }
    // Checks or unchecks; checking unchecks the other swatches of the group. Returns check.
    int SetCheck(int check);
    int GetCheck() const { return check_; }

protected:
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
    void DrawContent(HDC&, const CRect&, int) override {}
    void ActivateByKey() override;

private:
    void Click();
    COLORREF colour_ = 0xFFFFFF;
    CString group_;
    int check_ = 0;
};

}  // namespace VKUI
