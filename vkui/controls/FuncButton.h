// FuncButton: the page tab of the main window, an icon-and-text button that stays checked
// while its page is shown (a checked tab is drawn pressed). Unlike the push button, a move
// always sets the look (hover inside with the hand cursor, normal outside) and a release
// inside always sends code 2; a press inside sends code 1.
// Default text colours: 0xFF646464, 0xFF1E1E1E, 0xFF1E1E1E, 0xFF646464. UI thread only.
#pragma once

#include "vkui/controls/NewColorButton.h"

namespace VKUI {

class FuncButton : public NewColorButton {
public:
    FuncButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
               int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"FuncButton"; }
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    void Inspect(InspectState& out) const override;

    void SetCheck(int check);
    int GetCheck() const { return check_; }

protected:
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
    ARGB TextColorFor(int state) const override;

private:
    // A checked tab looks pressed, unless disabled.
    int Shown(int state) const { return check_ && state != 3 ? 2 : state; }
    int check_ = 0;
};

}  // namespace VKUI
