// CustomLight2Dlg: the colour picker of the lighting page, a small popup beside the key menu
// or the pointer: a colour wheel (31), the lightness bar of the picked colour (33) and a
// "Turn Off Light" button (34).
//
// What it does: every change posts one message (kColourMessage, wParam = the colour as
// 0x00BBGGRR) to its owner, the main window, which paints the selected keys with it. A pick on
// the wheel posts the wheel's colour and gives the bar that colour's hue; a pick on the bar
// posts the bar's colour; "Turn Off Light" posts 0 (unlit). A wheel colour that is almost pure
// red (red 252 or more, green and blue both below 100) gives the bar pure red, so its lightness
// scale runs through clean reds rather than a slightly pink hue; the wheel's own colour is
// still what is posted.
//
// Life: the lighting page creates it with the key menus and destroys it with them; Escape
// closes it. Threads: UI thread only. Coordinates: the dialog's client pixels; Open() places
// it in screen pixels.
#pragma once

#include "vkui/core/MDialog.h"

namespace vekora {

class CustomLight2Dlg : public VKUI::MDialog {
public:
    static constexpr int kWidth = 207;
    static constexpr int kHeight = 288;
    static constexpr unsigned kColourMessage = 1834;
    static constexpr unsigned kWheel = 31;
    static constexpr unsigned kArea = 32;
    static constexpr unsigned kBar = 33;
    static constexpr unsigned kTurnOff = 34;

    CustomLight2Dlg();
    ~CustomLight2Dlg() override;

    // Creates the picker with its top-left at `screen` (kept on the screen) and shows it.
    bool Open(VKUI::HWND owner, VKUI::CPoint screen);
    bool IsOpen() const;

    // The colour the lightness bar takes for a colour picked on the wheel.
    static VKUI::COLORREF BarColourFor(VKUI::COLORREF picked);

    void InitUI(VKUI::CRect client) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    int OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;

private:
    void Post(VKUI::COLORREF colour);

    VKUI::HWND owner_ = nullptr;
};

}  // namespace vekora
