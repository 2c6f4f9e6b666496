/*
 * Makes a button blink while running. SetRun starts or stops a manager timer, each tick flips
 * pulse_, and RenderControl draws the pressed look while the pulse is on. A button set running
 * before it has a manager starts its timer in InitControl instead.
 */
#include "vkui/controls/CTimerButton.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CTimerButton", [](const ControlArgs& a) -> MControl* {
    return new CTimerButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
constexpr unsigned kRunTimer = 1;
}  // namespace

CTimerButton::CTimerButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                           int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

CTimerButton::~CTimerButton() {
    // Stops this button's timers so that no tick reaches a destroyed control.
    if (manager_)
        manager_->KillTimer(this);
}

void CTimerButton::InitControl(PaintManager* manager) {
    MButton::InitControl(manager);
    if (run_)
        StartTimer();
}

void CTimerButton::StartTimer() {
    if (!manager_)
        return;  // started when the button is attached
    // Killing first means a restart never leaves two timers running.
    manager_->KillTimer(this, kRunTimer);
    manager_->SetTimer(this, kRunTimer, interval_);
}

void CTimerButton::SetRun(int run) {
    run = run ? 1 : 0;
    if (run == run_)
        return;
    run_ = run;
    // Each run, and each stop, begins on the plain look.
    pulse_ = 0;
    if (run_)
        StartTimer();
    else if (manager_)
        manager_->KillTimer(this, kRunTimer);
    UpdateControl(1, 0);
}

int CTimerButton::OnControlTimer() {
    // Stray ticks after a stop change nothing and report 0.
    if (!run_)
        return 0;
    pulse_ = !pulse_;
    UpdateControl(1, 0);
    return 1;
}

void CTimerButton::RenderControl(HDC& hdc, CRect rect) {
    // The disabled look wins over the pulse, and the pulse wins over the button's own state.
    int state = enabled_ ? (IsPulseOn() ? 2 : state_) : 3;
    DrawBackground(hdc, rect, state);
    DrawContent(hdc, rect, state);
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

}  // namespace VKUI
