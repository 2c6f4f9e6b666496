// A level control: a value in a range (SetRangeValue, default 0..10) chosen by the user as a
// row of level segments, filled up to the value. A press or a drag picks the segment under
// the pointer (code 8, wParam = value, on every change; code 2 (0, 0) on release); while
// focused the arrow keys, Home and End step it (code 8 then code 2). The tip text
// (SetTipText) is shown beside the pointer while the pointer rests on the control, with
// "%d" replaced by the value. Picture: SetImage with 2 frames (empty, filled segment), drawn
// per segment; without it, rounded segments in grey and the selection colour.
#pragma once

#include <algorithm>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MLevelCtrl : public MControlFont {
public:
    MLevelCtrl(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MLevelCtrl() override;

    const wchar_t* GetClassNameW() const override { return L"MLevelCtrl"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    int SetControlFocus(int focus) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    void Inspect(InspectState& out) const override;

    void SetRangeValue(int min, int max);
    int GetMinValue() const { return min_; }
    int GetMaxValue() const { return max_; }
    // Clamped into the range; returns the stored value.
    int SetProgress(int value);
    int GetProgress() const { return value_; }
    void SetTipText(const wchar_t* text);
    CString GetTipText() const;
    // The value a press at client x picks.
    int ValueAt(int x) const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    void Change(int value, bool byKey);
    int Segments() const { return std::max(1, max_ - min_); }
    int min_ = 0;
    int max_ = 10;
    int value_ = 0;
    bool dragging_ = false;
    CString tip_;
};

}  // namespace VKUI
