// FunctionPage: the function page ("Function Set"): the "Auto Run" switch and the three
// game-mode locks of the current profile. The switches show what the core last reported; a
// click asks the core to store and send the change, and the core's answer (ShowLocks,
// ShowAutorun) sets the switches again, so a change the store refused flips back.
#pragma once

#include "app/ui/pages/Page.h"

namespace vekora {

class FunctionPage : public Page {
public:
    explicit FunctionPage(PageHost& host) : Page(host) {}

    int Number() const override { return 3; }
    unsigned TabId() const override { return 52; }
    unsigned KeyboardMode() const override { return 1; }

    bool OnControl(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    void ShowLocks(GameModeSwitches locks) override;
    void ShowAutorun(bool on) override;

protected:
    std::span<const ControlRow> Panel() const override;
    void AfterCreate() override;

private:
    void SetSwitch(unsigned id, bool on);
};

}  // namespace vekora
