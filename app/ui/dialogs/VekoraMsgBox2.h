// VekoraMsgBox2: the error message: a warning picture above the text and a close button. It
// stays until the user closes it (the button, Escape or Enter). Run() is modal over its
// owner; Show() leaves the owner usable.
//
// Threads: UI thread only. Coordinates: the box's client pixels.
#pragma once

#include <string>

#include "vkui/core/MDialog.h"

namespace vekora {

class VekoraMsgBox2 : public VKUI::MDialog {
public:
    static constexpr unsigned kWarnId = 31;
    static constexpr unsigned kTextId = 32;
    static constexpr unsigned kCloseId = 33;
    static constexpr int kHeight = 159;

    VekoraMsgBox2(std::wstring text, int width);

    // Shows the box centred over `owner` (or the screen) and waits until it is closed.
    void Run(VKUI::HWND owner);
    // Shows it without waiting (errors the main window reports from its event loop).
    bool Show(VKUI::HWND owner);
    ~VekoraMsgBox2() override;

    void InitUI(VKUI::CRect client) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    int OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;

private:
    std::wstring text_;
    int width_;
};

}  // namespace vekora
