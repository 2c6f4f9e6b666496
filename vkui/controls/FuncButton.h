// FuncButton: the page tab of the main window, an icon-and-text button that stays checked
// while its page is shown. Move inside: hover (hand cursor); press inside: pressed, code 1;
// release inside: hover, code 2; outside: normal. A checked button is drawn pressed.
// Default text colours: 0xFF646464, 0xFF1E1E1E, 0xFF1E1E1E, 0xFF646464. UI thread only.
#pragma once

#include "vkui/controls/IconTextButton.h"

namespace VKUI {

class FuncButton : public IconTextButton {
public:
    FuncButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
               int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"FuncButton"; }
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    void Inspect(InspectState& out) const override;

    void SetCheck(int check);
    int GetCheck() const { return check_; }

protected:
    int DrawnState() const override;

private:
    int check_ = 0;
};

}  // namespace VKUI
