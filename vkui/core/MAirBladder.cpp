/*
 * Holds one request (text, anchor, type, mode) and turns it into a sized popup: SetAirBladderMsg
 * stores the request, AutoFit measures the text and moves the window to the rect FitRect derives,
 * and OnPaint draws the body, the arrow and the text. FitRect and Paint read the same fields, so
 * the arrow that Paint places in window coordinates lands on the anchor that FitRect placed the
 * window around. CreateBubble must run before SetAirBladderMsg for the window to move and the hide
 * timer to run; without a window only the request is stored. The timer, a click and a loss of
 * focus all hide the bubble through ShowBubble(false).
 */
#include "vkui/core/MAirBladder.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/core/DC.h"
#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
constexpr WPARAM kHideTimer = 10;
constexpr unsigned kHideMs = 5000;
constexpr int kArrowDepth = 8;   // how far an arrow sticks out of the body
constexpr int kArrowWidth = 14;  // its base
constexpr ARGB kBody = 0xFEFFFFFF;
constexpr ARGB kBorder = 0xFEB4B4B4;
constexpr ARGB kText = 0xFF373737;

// FitRect measures with this font and Paint draws with it, so the measured width matches the drawn
// text.
FontSpec BubbleFont() {
    return {Manager::GetFontName(), 14, FontStyleRegular};
}

// A null path gives no picture. Otherwise the name is resolved inside the skin folder, and the
// caller tests the result for null to report success.
std::shared_ptr<Image> Load(const wchar_t* path) {
    return path ? std::shared_ptr<Image>(Image::FromFile(Manager::SkinPath(path))) : nullptr;
}
}  // namespace

MAirBladder::MAirBladder() = default;

MAirBladder::~MAirBladder() {
    DestroyOwnWindow();
}

bool MAirBladder::LoadBKImage(const wchar_t* path) {
    back_ = Load(path);
    return back_ != nullptr;
}
bool MAirBladder::LoadArrowLImage(const wchar_t* path) {
    arrowL_ = Load(path);
    return arrowL_ != nullptr;
}
bool MAirBladder::LoadArrowRImage(const wchar_t* path) {
    arrowR_ = Load(path);
    return arrowR_ != nullptr;
}
bool MAirBladder::LoadArrowTImage(const wchar_t* path) {
    arrowT_ = Load(path);
    return arrowT_ != nullptr;
}

// The window starts at 1x1. AutoFit gives it its real size once a text is set.
HWND MAirBladder::CreateBubble(HWND owner) {
    // The popup style without WS_VISIBLE: the bubble shows when it has something to say.
    return Create(owner, L"AirBladder Window", 0x86000080UL, 0, CRect(0, 0, 1, 1));
}

long MAirBladder::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            // WM_CLOSE and WM_DESTROY break out of the switch instead of returning, so MWindow's
            // handler still runs after the slot.
            return OnCreate(reinterpret_cast<void*>(lParam));
        case WM_SIZE:
            return OnSize(static_cast<unsigned>(wParam), LOWORD(lParam), HIWORD(lParam));
        case WM_PAINT:
            return OnPaint();
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_LBUTTONDOWN:
            return OnLButtonDown(static_cast<unsigned>(wParam),
                                 CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        case WM_KILLFOCUS:
            return OnKillFocus(reinterpret_cast<HWND>(wParam));
        case WM_CLOSE:
            OnClose();
            break;
        case WM_DESTROY:
            OnDestroy();
            break;
        case WM_ERASEBKGND:
            // Returning 1 skips erasing the background; OnPaint clears and fills the whole buffer
            // itself.
            return 1;
        case WM_USERCLOSE:
            return OnUserCloseWindow(wParam, lParam);
        default:
            break;
    }
    return MWindow::OnWindowMessage(msg, wParam, lParam);
}

long MAirBladder::OnUserCloseWindow(WPARAM wParam, LPARAM lParam) {
    // The close is posted, not done at once, so it runs after the current message has been
    // handled.
    PostMessageW(WM_CLOSE, wParam, lParam);
    return 1;
}

void MAirBladder::CloseWindow() {
    PostMessageW(WM_CLOSE, 0, 0);
}

int MAirBladder::OnCreate(void*) {
    ModifyExStyle(0, WS_EX_TOOLWINDOW);
    return 0;
}

// Corners are rounded with radius 3 except when maximized. The repaint is needed because a resize
// changes where the body and the arrow fall.
int MAirBladder::OnSize(unsigned type, int, int) {
    if (hwnd_)
        Platform::Get().SetWindowRoundRegion(hwnd_, type == SIZE_MAXIMIZED ? 0 : 3);
    InvalidateRect(nullptr, 0);
    return 0;
}

int MAirBladder::OnLButtonDown(unsigned, CPoint) {
    ShowBubble(false);
    return 1;
}

// In mode 5 the bubble stays up when the focus moves elsewhere.
int MAirBladder::OnKillFocus(HWND) {
    if (mode_ != 5)
        ShowBubble(false);
    return 0;
}

void MAirBladder::OnTimer(WPARAM id) {
    if (id == kHideTimer)
        ShowBubble(false);
}

bool MAirBladder::IsShown() const {
    return hwnd_ && Platform::Get().IsWindowVisible(hwnd_);
}

// Hiding also stops the hide timer, so a stale tick cannot act later. Showing does not arm the
// timer: SetAirBladderMsg does that. SW_SHOWNOACTIVATE keeps activation with the dialog.
void MAirBladder::ShowBubble(bool show) {
    if (!hwnd_)
        return;
    if (!show) {
        KillTimer(kHideTimer);
        ShowWindow(SW_HIDE);
        return;
    }
    ShowWindow(SW_SHOWNOACTIVATE);
}

int MAirBladder::SetAirBladderMsg(const CString& text, CPoint point, unsigned type, int mode) {
    // The same request while the bubble shows it: nothing moves, the time runs on. Once it
    // has hidden itself the same text may be shown again, with a fresh time.
    if (text == text_ && point == point_ && type == type_ && mode == mode_ && IsShown())
        return 1;
    text_ = text;
    point_ = point;
    type_ = type;
    mode_ = mode;
    AutoFit();
    // The timer is re-armed on every new request, so each new text gets the full 5 s. Type 4 stays
    // until something else hides it.
    if (hwnd_) {
        KillTimer(kHideTimer);
        if (type_ != 4)
            SetTimer(kHideTimer, kHideMs);
    }
    return 1;
}

CRect MAirBladder::FitRect() const {
    FontSpec font = BubbleFont();
    // h is the height of one line, measured on a sample string; w is the widest line. The loop
    // splits on '\n', so "a\nbb" gives n = 2 and w = the width of "bb".
    int w = 0, h = MRender::GetTextBounds(font, L"Ag").cy, n = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text_.find(L'\n', start);
        CString line = text_.substr(start, end == CString::npos ? CString::npos : end - start);
        w = std::max(w, MRender::GetTextBounds(font, line).cx);
        ++n;
        if (end == CString::npos)
            break;
        start = end + 1;
    }
    // Example for mode 3 with w = 100, h = 16, n = 2 (e = 32) and anchor (200, 300): r = (175,
    // 300, 315, 362). In mode 1 the same values give (200, 274, 340, 326), centring the text block
    // on y.
    int e = n * h, x = point_.x, y = point_.y;
    CRect r;
    switch (mode_) {
        case 1:
            r.left = x, r.top = y - e / 2 - 10, r.right = x + w + 40, r.bottom = r.top + e + 20;
            break;
        case 2:
            r = CRect(x - w - 40, y - 27, x, y + e - 7);
            break;
        case 3:
            r = CRect(x - 25, y, x + w + 15, y + e + 30);
            break;
        case 4:
            // Centred on x: with w = 100 and e = 16, r = (x - 65, y - 36, x + 65, y), so the
            // bubble ends exactly at the anchor.
            r.left = x - (w + 30) / 2, r.top = y - e - 20, r.right = r.left + w + 30, r.bottom = y;
            break;
        case 5:
            r = CRect(x, y - 10, x + w + 40, y + e - 45);
            // A short text would give the window no height at all: keep room for it.
            r.bottom = std::max(r.bottom, r.top + e + 20);
            break;
        default:
            break;
    }
    return r;
}

// lines_ decides in Paint whether the text is centred. Other modes leave r default-constructed,
// and only a non-empty rect moves the window.
void MAirBladder::AutoFit() {
    lines_ = 1 + static_cast<int>(std::count(text_.begin(), text_.end(), L'\n'));
    CRect r = FitRect();
    if (hwnd_ && !r.IsRectEmpty())
        MoveWindow(r, 1);
    InvalidateRect(nullptr, 0);
}

// The buffer is cleared to transparent first, so the rounded corners and the space beside the
// arrow show what lies behind. DCSave restores the operator before Paint draws normally.
int MAirBladder::OnPaint() {
    Platform& p = Platform::Get();
    CRect update;
    BackBuffer* b = p.BeginPaint(hwnd_, update);
    if (!b)
        return 0;
    CRect client(0, 0, b->Width(), b->Height());
    {
        DC dc(b->Surface(), 0, 0);
        {
            DCSave save(&dc);
            cairo_set_operator(dc.Cairo(), CAIRO_OPERATOR_CLEAR);
            cairo_paint(dc.Cairo());
        }
        Paint(dc, client);
    }
    p.EndPaint(hwnd_, client);
    return 0;
}

void MAirBladder::Paint(DC& dc, const CRect& client) {
    HDC hdc = &dc;
    CRect screen = GetWindowRect();
    // The anchor is turned into window coordinates. In mode 3 the window's left edge is x - 25, so
    // anchor.x = 25 and the arrow spans 18..32 horizontally.
    CPoint anchor(point_.x - screen.left, point_.y - screen.top);
    CRect body = client;
    const Image* arrow = nullptr;
    CRect arrowRect;
    int side = 0;  // 1 left, 2 right, 3 top
    switch (mode_) {
        case 1:
        case 5:
            // Modes 1 and 5 point left. The body gives up kArrowDepth pixels on that side for the
            // arrow.
            side = 1, body.left += kArrowDepth, arrow = arrowL_.get();
            arrowRect =
                CRect(0, anchor.y - kArrowWidth / 2, kArrowDepth, anchor.y + kArrowWidth / 2);
            break;
        case 2:
            side = 2, body.right -= kArrowDepth, arrow = arrowR_.get();
            arrowRect = CRect(client.right - kArrowDepth, anchor.y - kArrowWidth / 2, client.right,
                              anchor.y + kArrowWidth / 2);
            break;
        case 3:
            side = 3, body.top += kArrowDepth, arrow = arrowT_.get();
            arrowRect =
                CRect(anchor.x - kArrowWidth / 2, 0, anchor.x + kArrowWidth / 2, kArrowDepth);
            break;
        default:
            break;
    }
    // With a background picture the body is drawn from it as a frame of width border_. Otherwise a
    // filled rounded rectangle is drawn, then its outline.
    if (back_)
        MRender::DrawImageFrame(hdc, back_.get(), body, 0, 0, back_->Width(), back_->Height(),
                                border_);
    else {
        MRender::DrawRoundRectange(hdc, body.left, body.top, body.Width(), body.Height(), 4, kBody,
                                   1, true);
        MRender::DrawRoundRectange(hdc, body.left, body.top, body.Width(), body.Height(), 4,
                                   kBorder, 1);
    }
    // Modes other than 1, 2, 3 and 5 leave side at 0 and draw no arrow.
    if (arrow) {
        MRender::DrawImage(hdc, arrow, arrowRect, 0, 0, arrow->Width(), arrow->Height());
    } else if (side) {
        // A drawn arrow in the body's colour, overlapping the body's border by a pixel.
        DCSave save(hdc);
        cairo_t* cr = dc.Cairo();
        const CRect& a = arrowRect;
        if (side == 1) {
            cairo_move_to(cr, a.right + 1, a.top),
                cairo_line_to(cr, a.left, (a.top + a.bottom) / 2.0);
            cairo_line_to(cr, a.right + 1, a.bottom);
        } else if (side == 2) {
            cairo_move_to(cr, a.left - 1, a.top),
                cairo_line_to(cr, a.right, (a.top + a.bottom) / 2.0);
            cairo_line_to(cr, a.left - 1, a.bottom);
        } else {
            cairo_move_to(cr, a.left, a.bottom + 1),
                cairo_line_to(cr, (a.left + a.right) / 2.0, a.top);
            cairo_line_to(cr, a.right, a.bottom + 1);
        }
        MRender::SetSource(hdc, kBody);
        cairo_fill_preserve(cr);
        MRender::SetSource(hdc, kBorder);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    CRect text = body;
    text.DeflateRect(12, 4);
    // Multi-line texts wrap and start at the left; the rect is inset 12 pixels left and right and
    // 4 pixels top and bottom.
    bool centred = lines_ == 1 || type_ == 4;
    MRender::DrawTextW(hdc, text, text_, kText, BubbleFont(),
                       centred ? (DT_CENTER | DT_VCENTER) : (DT_LEFT | DT_VCENTER | DT_WORDBREAK));
}

}  // namespace VKUI
