// The bubble tip a dialog shows next to a control ("AirBladder Window"): a small borderless
// popup owned by the dialog's window with a text, a background picture drawn as a frame and
// an arrow picture pointing at the anchor point (screen coordinates).
//
// Placement by mode, with w the text's width, h its line height, n its line count, e = n * h
// and (x, y) the anchor: 1 right of the anchor, arrow left; 2 left of it, arrow right; 3 below
// it, arrow on top (what dialogs use); 4 centred above it; 5 right of it, a little higher.
// A one-line text, or type 4, is centred; longer texts start at the left.
//
// Lifetime: unless the type is 4 the bubble hides itself after 5 s (timer 10). A request
// identical to the one shown (text, point, type, mode) changes nothing: the bubble neither
// moves nor starts its time again. The bubble never takes the keyboard from the dialog; a
// click on it, or a press anywhere in its dialog, hides it (not in mode 5), as losing the
// focus did where the bubble took it. UI thread only.
#pragma once

#include <memory>

#include "vkui/core/Image.h"
#include "vkui/core/MWindow.h"

namespace VKUI {

class DC;

class MAirBladder : public MWindow {
public:
    MAirBladder();
    ~MAirBladder() override;

    const wchar_t* GetWindowClassName() const override { return L"AirBladder Window"; }
    long OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    // ---- Slots of the bubble window ------------------------------------------------------------
    virtual long OnUserCloseWindow(WPARAM wParam, LPARAM lParam);
    virtual void CloseWindow();
    virtual int OnCreate(void* createStruct);
    virtual int OnSize(unsigned type, int cx, int cy);
    virtual int OnLButtonDown(unsigned flags, CPoint pt);
    virtual int OnKillFocus(HWND next);
    virtual int OnPaint();
    virtual void OnTimer(WPARAM id);
    virtual int OnClose() { return 1; }
    virtual int OnDestroy() { return 0; }

    // Creates the window (hidden), owned by owner; null on failure.
    HWND CreateBubble(HWND owner);
    // 1 always. Shows nothing by itself: ShowBubble (or the dialog) makes it visible.
    int SetAirBladderMsg(const CString& text, CPoint point, unsigned type, int mode);
    void ShowBubble(bool show);
    bool IsShown() const;
    unsigned GetType() const { return type_; }
    int GetMode() const { return mode_; }
    CString GetText() const { return text_; }
    // The window rect the current text, anchor and mode give (screen coordinates).
    CRect FitRect() const;

    bool LoadBKImage(const wchar_t* path);
    bool LoadArrowLImage(const wchar_t* path);
    bool LoadArrowRImage(const wchar_t* path);
    bool LoadArrowTImage(const wchar_t* path);
    void SetBackMode(int mode, int border) { backMode_ = mode, border_ = border; }

private:
    void AutoFit();
    void Paint(DC& dc, const CRect& client);
    std::shared_ptr<Image> back_, arrowL_, arrowR_, arrowT_;
    CString text_;
    CPoint point_;
    unsigned type_ = 0;
    int mode_ = 0;
    int lines_ = 1;
    int backMode_ = 1;
    int border_ = 8;
};

}  // namespace VKUI
