// VekoraMsgBox: the information message ("Device connected!", "Set Successful!"): a small
// dark box centred over its owner, white text, that closes itself after two seconds.
//
// It is shown without a nested loop: the main window shows the core's messages while it
// drains the core's notifications, and a nested loop there would let later notifications
// overtake earlier ones. A message that arrives while the box is open replaces its text and
// starts the two seconds again, so messages never pile up as a stack of boxes.
//
// Threads: UI thread only. Coordinates: the box's client pixels; Show() places it on screen.
#pragma once

#include <string>

#include "vkui/core/MDialog.h"

namespace vekora {

class VekoraMsgBox : public VKUI::MDialog {
public:
    static constexpr int kHeight = 50;
    static constexpr unsigned kCloseTimer = 100;
    static constexpr unsigned kCloseAfterMs = 2000;

    VekoraMsgBox(std::wstring text, int width);
    ~VekoraMsgBox() override;

    // Creates the box over `owner` (centred on it, or on the screen without one) and shows it.
    bool Show(VKUI::HWND owner);
    // Replaces the text and restarts the two seconds.
    void SetText(const std::wstring& text);
    bool IsOpen() const;

    void InitUI(VKUI::CRect client) override;
    void OnTimer(VKUI::WPARAM id) override;

private:
    std::wstring text_;
    int width_;
};

}  // namespace vekora
