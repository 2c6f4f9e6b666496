/*
 * Runs a layered popup that shows a key's title and label line. CreateTips makes the window once,
 * and OnInitDialog strips its frame, rounds it and loads the background picture and font.
 * SetAirBladderMsg stores the texts and repositions the window, while ShowTip, HideTip and the
 * kHideTimer message control visibility. Paint clears the back buffer to transparent, draws the
 * framed background or a rounded fallback, then the two text rows.
 */
#include "vkui/controls/CKeyboardTips.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/core/FontRegistry.h"
#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"
#include "vkui/core/Resources.h"
#include "vkui/core/TextUtil.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
constexpr ARGB kTitleColour = 0xFF4BA5C9;
constexpr ARGB kLineColour = 0xFFFFFFFF;
// Drawn when the background picture is missing, so the white line stays readable.
constexpr ARGB kFallbackBack = 0xF0323A44;
// Border width passed to DrawImageFrame, so the outer 16 px of the background picture are kept
// unstretched.
constexpr int kFrameBorder = 16;
constexpr unsigned kFontResource = 106;
}  // namespace

CKeyboardTips::CKeyboardTips() = default;

CKeyboardTips::~CKeyboardTips() {
    DestroyOwnWindow();
}

HWND CKeyboardTips::CreateTips(HWND owner) {
    // Returns the live window instead of creating a second one; a stale handle that no longer
    // names a window is replaced.
    if (hwnd_ && Platform::Get().IsWindow(hwnd_))
        return hwnd_;
    return Create(owner, L"KeyboardTip Window", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  WS_EX_TOOLWINDOW | WS_EX_LAYERED, CRect(0, 0, kWidth, kHeight));
}

int CKeyboardTips::OnInitDialog() {
    Platform& p = Platform::Get();
    // Borderless: no caption and no sizing frame whatever the caller asked for.
    p.SetStyle(hwnd_, (p.GetStyle(hwnd_) & ~(WS_CAPTION | WS_THICKFRAME)) | WS_CLIPSIBLINGS |
                          WS_CLIPCHILDREN);
    // Clips the window to a rounded shape with radius 6 so the square corners never show.
    p.SetWindowRoundRegion(hwnd_, 6);
    background_ = MRender::LoadImageFromFile(FromUtf8(Manager::SkinPath(L"img_tip_bk.png")));
    // The tip's own typeface travels with the toolkit as a numbered font resource; without it
    // the tip uses the toolkit's default face.
    std::string file = ResourceFilePath(0, kFontResource, L"ttf");
    // May leave fontFamily_ empty, in which case Paint falls back to Manager::GetFontName().
    fontFamily_ = RegisterFontFile(file);
    return 1;
}

long CKeyboardTips::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_TIMER:
            // The timer is killed before hiding, so a single SetTimer call produces exactly one
            // hide; other timer ids are ignored.
            if (wParam == kHideTimer) {
                KillTimer(kHideTimer);
                HideTip();
            }
            return 0;
        default:
            return MWindow::OnWindowMessage(msg, wParam, lParam);
    }
}

void CKeyboardTips::SetAirBladderMsg(const CString& title, const CString& text, const CString& line,
                                     CPoint point) {
    if (title == title_ && text == text_ && line == line_ && point == point_)
        return;
    title_ = title;
    text_ = text;
    line_ = line;
    point_ = point;
    // The new values are stored even without a title or a window, so a later identical call is
    // still skipped.
    if (title_.empty() || !hwnd_)
        return;
    Platform& p = Platform::Get();
    CRect work = p.GetWorkArea();
    // Centres horizontally above the point and clamps into the work area; point.x 40 with
    // work.left 0 gives 40-75 = -35, clamped to 0. The max keeps the upper bound at or above the
    // lower one on a work area narrower than 150 px.
    int x = std::clamp(point.x - kWidth / 2, work.left, std::max(work.left, work.right - kWidth));
    // The tip sits with its bottom at the point; point.y 50 gives -30, so it is pushed down to
    // work.top.
    int y = std::clamp(point.y - kHeight, work.top, std::max(work.top, work.bottom - kHeight));
    p.MoveWindow(hwnd_, CRect(x, y, x + kWidth, y + kHeight), true);
    p.InvalidateRect(hwnd_, nullptr);
}

void CKeyboardTips::ShowTip() {
    // SW_SHOWNOACTIVATE shows the tip without taking focus from the window the user is typing in.
    if (hwnd_ && !IsShown())
        Platform::Get().ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void CKeyboardTips::HideTip() {
    if (IsShown())
        Platform::Get().ShowWindow(hwnd_, SW_HIDE);
}

bool CKeyboardTips::IsShown() const {
    return hwnd_ && Platform::Get().IsWindowVisible(hwnd_);
}

void CKeyboardTips::Paint() {
    Platform& p = Platform::Get();
    CRect update;
    BackBuffer* b = p.BeginPaint(hwnd_, update);
    // No back buffer means nothing to draw, and EndPaint is not called.
    if (!b)
        return;
    DC dc(b->Surface(), 0, 0);
    CRect client = p.GetClientRect(hwnd_);
    {
        DCSave save(&dc);
        // The layered window uses per-pixel alpha, so the buffer is cleared to fully transparent
        // first; DCSave restores the operator afterwards.
        cairo_set_operator(dc.Cairo(), CAIRO_OPERATOR_CLEAR);
        cairo_paint(dc.Cairo());
    }
    if (background_)
        MRender::DrawImageFrame(&dc, background_.get(), client, 0, 0, background_->Width(),
                                background_->Height(), kFrameBorder);
    else
        MRender::DrawRoundRectange(&dc, 0, 0, client.Width(), client.Height(), 3, kFallbackBack, 1,
                                   true);
    if (!title_.empty()) {
        CString face = fontFamily_.empty() ? Manager::GetFontName() : FromUtf8(fontFamily_);
        int w = client.Width();
        // Both rows are inset 10 px on each side: the title at 16 pt in y 30..50, then line_ at 12
        // pt in y 50..70. text_ is never drawn.
        MRender::DrawTextW(&dc, CRect(10, 30, 10 + w - 20, 50), title_, kTitleColour,
                           {face, 16, FontStyleRegular}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        MRender::DrawTextW(&dc, CRect(10, 50, 10 + w - 20, 70), line_, kLineColour,
                           {face, 12, FontStyleRegular}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    p.EndPaint(hwnd_, client);
}

}  // namespace VKUI
