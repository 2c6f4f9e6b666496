// CKeyboardTips: the small popup that shows an assigned key's tooltip above the key.
//
// A borderless tool window owned by the keyboard view's window, painted with per-pixel alpha:
// the background picture "img_tip_bk.png" as a nine-part frame, the title (the key's
// description) and one line (the assignment label). It never takes the focus. It is placed
// in screen coordinates, centred above the anchor point and kept inside the work area.
// UI thread only.
#pragma once

#include <memory>
#include <string>

#include "vkui/core/Image.h"
#include "vkui/core/MWindow.h"

namespace VKUI {

class CKeyboardTips : public MWindow {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 80;
    // The timer that, when started, hides the tip once.
    static constexpr WPARAM kHideTimer = 10;

    CKeyboardTips();
    ~CKeyboardTips() override;

    const wchar_t* GetWindowClassName() const override { return L"CKeyboardTips"; }
    long OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    int OnInitDialog() override;

    // Creates the hidden popup "KeyboardTip Window" owned by `owner`; the existing window
    // when it already exists.
    HWND CreateTips(HWND owner);
    // Nothing happens when all three texts and the point equal the current ones. Otherwise
    // they are stored and, with a title, the window moves to (x - 75, y - 80) (kept on the
    // screen), 150 x 80, and repaints. The point is in screen coordinates.
    void SetAirBladderMsg(const CString& title, const CString& text, const CString& line,
                          CPoint point);
    void ShowTip();
    void HideTip();
    bool IsShown() const;
    CString GetTitle() const { return title_; }
    CString GetLine() const { return line_; }

private:
    void Paint();

    std::unique_ptr<Image> background_;
    std::string fontFamily_;
    CString title_;
    CString text_;
    CString line_;
    CPoint point_{-100000, -100000};
};

}  // namespace VKUI
