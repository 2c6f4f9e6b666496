// ResetMsgBoxDlg: the confirmation box ("Whether to reset all?") with "Cancel" and "OK".
// Modal over its owner; Ask() answers true only for "OK". Escape cancels, Enter confirms
// (our keyboard access; the mouse works as the buttons say).
//
// Threads: UI thread only. Coordinates: the box's client pixels.
#pragma once

#include <string>

#include "vkui/core/MDialog.h"

namespace vekora {

class ResetMsgBoxDlg : public VKUI::MDialog {
public:
    static constexpr unsigned kQuestionId = 31;
    static constexpr unsigned kLineId = 32;
    static constexpr unsigned kCancelId = 33;
    static constexpr unsigned kOkId = 34;

    // `language` picks the width: 260 for English (1033), 220 otherwise.
    ResetMsgBoxDlg(std::wstring question, int language);

    // Shows the box centred over `owner` (or the screen) and waits for the answer.
    bool Ask(VKUI::HWND owner);

    void InitUI(VKUI::CRect client) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    int OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;

    int Width() const { return width_; }
    static constexpr int kHeight = 120;

private:
    std::wstring question_;
    int width_;
};

}  // namespace vekora
