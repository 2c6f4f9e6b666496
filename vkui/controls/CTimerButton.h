// A button with a run state driven by a control timer (a record button that pulses while
// recording): SetRun(1) starts a 500 ms timer whose ticks alternate the button between its
// own state and the pressed look; SetRun(0) stops it and shows the plain state again.
#pragma once

#include "vkui/controls/MButton.h"

namespace VKUI {

class CTimerButton : public MButton {
public:
    CTimerButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                 int visible = 1, int enabled = 1);
    ~CTimerButton() override;
    const wchar_t* GetClassNameW() const override { return L"CTimerButton"; }
    void InitControl(PaintManager* manager) override;
    int OnControlTimer() override;

    void SetRun(int run);
    int IsRun() const { return run_; }
    // The pulse period in ms (default 500); applies from the next SetRun(1).
    void SetRunInterval(unsigned ms) { interval_ = ms ? ms : 1; }
    // True during the half of the pulse that shows the pressed look.
    bool IsPulseOn() const { return run_ && pulse_; }

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    void StartTimer();
    int run_ = 0;
    int pulse_ = 0;
    unsigned interval_ = 500;
};

}  // namespace VKUI
