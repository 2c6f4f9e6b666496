// A number field: an MEdit that holds an integer in a range (SetRange, default 0..100), with
// two arrow buttons at its right end (up above down). The arrows, Up/Down while focused and
// the wheel over the field step the value by one (holding an arrow repeats after 400 ms,
// every 60 ms); typed text may hold only digits (and a leading minus when the range goes
// below 0) and at most SetLimitLength characters, and is settled into the range on Enter or
// when the field loses the focus (text that is no number goes back to the last value).
// Every change of the value sends code 8 (wParam = value, as unsigned); typing sends the
// field's code 26 as well. UI thread only.
#pragma once

#include "vkui/controls/MEdit.h"

namespace VKUI {

class MSpinButton : public MEdit {
public:
    MSpinButton(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MSpinButton() override;

    const wchar_t* GetClassNameW() const override { return L"MSpinButton"; }
    long OnWindowMessage(unsigned msg, unsigned wParam, long lParam) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlLButtonDblClk(unsigned flags, CPoint pt) override;
    int OnControlSetCursor(unsigned flags, CPoint pt) override;
    int OnControlScroll(int bar, unsigned direction, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int OnControlTimer() override;
    int SetControlFocus(int focus) override;

    // A maximum below the minimum is raised to it; the value is moved into the range.
    void SetRange(int min, int max);
    int GetMin() const { return min_; }
    int GetMax() const { return max_; }
    // Clamped into the range; shown in the field. No notification.
    void SetCurValue(int value);
    int GetCurValue() const { return value_; }
    void SetLimitLength(int length);
    // Steps by delta (clamped); code 8 on change.
    void StepBy(int delta);
    // The arrow buttons' rects (client coordinates).
    CRect UpArrowRect() const;
    CRect DownArrowRect() const;

protected:
    void DrawDecoration(HDC& hdc, const CRect& rect) override;
    CRect TextBox() const override;
    // Where the arrows sit; CSpinButton puts them at both ends.
    virtual bool ArrowsAtBothEnds() const { return false; }
    // Reads the field: settles the value into the range and shows it; code 8 on change.
    void Commit();
    void DrawArrow(HDC& hdc, const CRect& r, bool up, bool hot, bool pressed) const;

    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    int pressedArrow_ = 0;  // 1 up (plus), -1 down (minus), 0 none
    int hotArrow_ = 0;
    int repeatTicks_ = 0;

private:
    void ShowValue();
    void Notify();
    int ArrowAt(CPoint pt) const;
};

}  // namespace VKUI
