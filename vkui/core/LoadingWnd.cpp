/*
 * Shows a loading window. CreateDlg creates it, loads a GIF and a logo from the skin path, and
 * arms a frame timer. Each tick advances frame_ modulo the current frame count and repaints.
 * Painting draws the background, the logo, then one animation source, taken in this order: GIF
 * frames, a strip of equal frames, or a drawn turning arc. The Load methods replace their picture
 * and reset the frame, and Arm re-sets the timer from the current GIF frame's delay or the fixed
 * spinner interval.
 */
#include "vkui/core/LoadingWnd.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "vkui/core/DC.h"
#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
constexpr WPARAM kFrameTimer = 1;
constexpr unsigned kSpinnerMs = 80;
constexpr int kSpinnerFrames = 12;
}  // namespace

LoadingWnd::LoadingWnd() = default;

LoadingWnd::~LoadingWnd() {
    DestroyOwnWindow();
}

HWND LoadingWnd::CreateDlg(HWND parent, CRect rect) {
    HWND h = Create(parent, L"Loading Window", 0x96000000UL, WS_EX_TOOLWINDOW, rect);
    if (!h)
        return nullptr;
    LoadGifImage(L"loading\\loading.gif");
    LoadLogoImage(L"logo\\logo_loading.png");
    // Arm does nothing without hwnd_, so the timer can only start once Create has succeeded.
    Arm();
    InvalidateRect(nullptr, 0);
    return h;
}

bool LoadingWnd::LoadBKImage(const wchar_t* path) {
    // A missing file leaves back_ null, which switches Paint to the rounded-rectangle background.
    back_ = path ? std::shared_ptr<Image>(Image::FromFile(Manager::SkinPath(path))) : nullptr;
    return back_ != nullptr;
}

bool LoadingWnd::LoadLogoImage(const wchar_t* path) {
    logo_ = path ? std::shared_ptr<Image>(Image::FromFile(Manager::SkinPath(path))) : nullptr;
    return logo_ != nullptr;
}

bool LoadingWnd::LoadAnimateImage(const wchar_t* path, int frames) {
    strip_ = path ? std::shared_ptr<Image>(Image::FromFile(Manager::SkinPath(path))) : nullptr;
    // At least one frame, so Paint never divides the strip width by zero.
    stripFrames_ = std::max(1, frames);
    // Clearing the GIF lets the strip show, since Paint prefers GIF frames.
    gif_.clear();
    frame_ = 0;
    Arm();
    return strip_ != nullptr;
}

bool LoadingWnd::LoadGifImage(const wchar_t* path) {
    gif_ = path ? DecodeGifFile(Manager::SkinPath(path)) : std::vector<GifFrame>{};
    frame_ = 0;
    Arm();
    return !gif_.empty();
}

int LoadingWnd::GetFrameCount() const {
    if (!gif_.empty())
        return static_cast<int>(gif_.size());
    return strip_ ? stripFrames_ : kSpinnerFrames;
}

void LoadingWnd::Arm() {
    if (!hwnd_)
        return;
    // The interval comes from the frame now shown, so a GIF with frames of 40 and 200 ms waits
    // that long on each.
    unsigned ms = !gif_.empty() ? static_cast<unsigned>(gif_[frame_].delayMs) : kSpinnerMs;
    SetTimer(kFrameTimer, ms);
}

long LoadingWnd::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    Platform& p = Platform::Get();
    switch (msg) {
        case WM_TIMER:
            if (wParam == kFrameTimer) {
                // With 12 spinner frames the index runs 0 to 11 and wraps; the max keeps the
                // divisor at least 1.
                frame_ = (frame_ + 1) % std::max(1, GetFrameCount());
                if (!gif_.empty())
                    Arm();  // each GIF frame keeps its own time
                InvalidateRect(nullptr, 0);
            }
            return 0;
        case WM_PAINT: {
            CRect update;
            BackBuffer* b = p.BeginPaint(hwnd_, update);
            if (!b)
                return 0;
            CRect client(0, 0, b->Width(), b->Height());
            {
                // The DC lives in its own scope, so its Cairo context is destroyed before EndPaint
                // is called.
                DC dc(b->Surface(), 0, 0);
                Paint(dc, client);
            }
            p.EndPaint(hwnd_, client);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        default:
            return MWindow::OnWindowMessage(msg, wParam, lParam);
    }
}

void LoadingWnd::Paint(DC& dc, const CRect& client) {
    HDC hdc = &dc;
    {
        DCSave save(hdc);
        // The clear operator wipes the whole buffer, so nothing from an earlier paint remains and
        // undrawn areas stay transparent; DCSave limits the operator change to this block.
        cairo_set_operator(dc.Cairo(), CAIRO_OPERATOR_CLEAR);
        cairo_paint(dc.Cairo());
    }
    // backMode_ 1 draws the background with DrawImageFrame and border_; any other value draws it
    // over the whole client rect.
    if (back_ && backMode_ == 1)
        MRender::DrawImageFrame(hdc, back_.get(), client, 0, 0, back_->Width(), back_->Height(),
                                border_);
    else if (back_)
        MRender::DrawImage(hdc, back_.get(), client, 0, 0, back_->Width(), back_->Height());
    else
        MRender::DrawRoundRectange(hdc, 0, 0, client.Width(), client.Height(), 8, 0xFEFFFFFF, 1,
                                   true);
    // Layout runs top-down: the centred logo sits one sixth of the way down, and the animation
    // starts 12 pixels below it.
    int y = client.Height() / 6;
    if (logo_) {
        int x = (client.Width() - logo_->Width()) / 2;
        MRender::DrawImage(hdc, logo_.get(), CRect(x, y, x + logo_->Width(), y + logo_->Height()),
                           0, 0, logo_->Width(), logo_->Height());
        y += logo_->Height() + 12;
    }
    // The animation box is square: a third of the width, capped by the height left minus 10, and
    // never under 16. For a 300x200 window with no logo, y is 33 and room is min(100, 157) = 100.
    int room = std::max(16, std::min(client.Width() / 3, client.bottom - y - 10));
    CRect anim((client.Width() - room) / 2, y, (client.Width() + room) / 2, y + room);
    if (!gif_.empty()) {
        const Image* f = gif_[frame_ % gif_.size()].image.get();
        // The target is the frame's size, cut down to the animation box when larger, centred
        // horizontally and aligned to the box top.
        int w = std::min(anim.Width(), f->Width()), h = std::min(anim.Height(), f->Height());
        CRect at(anim.left + (anim.Width() - w) / 2, anim.top, 0, 0);
        at.right = at.left + w, at.bottom = at.top + h;
        MRender::DrawImage(hdc, f, at, 0, 0, f->Width(), f->Height());
    } else if (strip_) {
        // Each strip frame is an equal slice of the width: a 480-wide strip of 12 frames gives
        // 40-pixel slices, and frame 3 starts at x 120.
        int fw = strip_->Width() / stripFrames_;
        MRender::DrawImage(hdc, strip_.get(), anim, (frame_ % stripFrames_) * fw, 0, fw,
                           strip_->Height());
    } else {
        // The turning arc: a quarter circle that moves one twelfth of a turn per frame.
        DCSave save(hdc);
        cairo_t* cr = dc.Cairo();
        double cx = (anim.left + anim.right) / 2.0, cy = (anim.top + anim.bottom) / 2.0;
        // The 3-pixel inset keeps the 3-wide stroke inside the box.
        double r = anim.Width() / 2.0 - 3;
        cairo_set_line_width(cr, 3);
        MRender::SetSource(hdc, 0x30000000);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_stroke(cr);
        // Frame 3 starts the arc at 3·2π/12 = π/2, a quarter turn round.
        double start = frame_ * 2 * M_PI / kSpinnerFrames;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        MRender::SetSource(hdc, 0xFE1E78DC);
        cairo_arc(cr, cx, cy, r, start, start + M_PI / 2);
        cairo_stroke(cr);
    }
}

}  // namespace VKUI
