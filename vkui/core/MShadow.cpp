/*
 * Draws a soft drop shadow in a separate layered popup that is owned by a dialog's paint window
 * and ignores the mouse. Create binds the shadow to a PaintManager's window and registers it in a
 * process-wide map from parent window to shadow. The parent's window messages must then reach
 * OnParentMessage so the shadow follows moves, resizes, visibility and destruction. Each Update
 * rebuilds a premultiplied ARGB bitmap, either a nine-grid of a skin image or the parent's rounded
 * shape blurred, and Paint copies it onto the layered window.
 */
#include "vkui/core/MShadow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vkui/core/DC.h"
#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

// Only Initialize reads or sets this flag, and nothing resets it.
bool MShadow::s_bHasInit = false;

namespace {
// Horizontal then vertical running-sum blur of an alpha plane, radius r.
void BoxBlur(std::vector<float>& a, int w, int h, int r) {
    // A radius of 0 or less leaves the plane unchanged.
    if (r <= 0)
        return;
    std::vector<float> tmp(a.size());
    // Each output is the mean of 2r + 1 neighbours, and positions past either end repeat the edge
    // value through the clamps. Example: r 1 gives norm 1/3, and the row 0,3,0 becomes 1,1,1.
    float norm = 1.0f / (2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float sum = 0;
        const float* row = &a[static_cast<std::size_t>(y) * w];
        for (int x = -r; x <= r; ++x)
            sum += row[std::clamp(x, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            tmp[static_cast<std::size_t>(y) * w + x] = sum * norm;
            // Slides the window one step: the value entering on the right is added and the one
            // leaving on the left is subtracted, so each row costs O(w) whatever r is.
            sum += row[std::clamp(x + r + 1, 0, w - 1)] - row[std::clamp(x - r, 0, w - 1)];
        }
    }
    // The vertical pass reads the horizontal result from tmp and writes back into a, which
    // completes a 2-D box blur.
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int y = -r; y <= r; ++y)
            sum += tmp[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w + x];
        for (int y = 0; y < h; ++y) {
            a[static_cast<std::size_t>(y) * w + x] = sum * norm;
            sum += tmp[static_cast<std::size_t>(std::clamp(y + r + 1, 0, h - 1)) * w + x] -
                   tmp[static_cast<std::size_t>(std::clamp(y - r, 0, h - 1)) * w + x];
        }
    }
}
}  // namespace

MShadow::MShadow() = default;

MShadow::~MShadow() {
    DestroyShadowWindow();
}

bool MShadow::Initialize(void*, bool force) {
    // Window classes need no registration here; the flag keeps the interface's meaning.
    if (!s_bHasInit || force)
        s_bHasInit = true;
    return true;
}

std::map<HWND, MShadow*>& MShadow::GetShadowMap() {
    // Built on first use and shared by all shadows. Create adds entries, and DestroyShadowWindow
    // removes them.
    static std::map<HWND, MShadow*> map;
    return map;
}

ARGB MShadow::PreMultiply(COLORREF colour, unsigned alpha) {
    // Alpha above 255 is capped.
    alpha = std::min(alpha, 255u);
    // Cairo's ARGB32 stores colour premultiplied by alpha, rounded to nearest here. Example: pure
    // red at alpha 128 gives (255 * 128 + 127) / 255 = 128, so 0x80800000.
    auto pm = [alpha](unsigned c) { return (c * alpha + 127) / 255; };
    return (alpha << 24) | (pm(GetRValue(colour)) << 16) | (pm(GetGValue(colour)) << 8) |
           pm(GetBValue(colour));
}

// ---- Settings ------------------------------------------------------------------------------

int MShadow::SetSize(int size) {
    // Each setter rejects an out-of-range value by returning 0 and keeps the old value. On
    // success, Refresh redraws at once if the shadow is visible. A negative size shrinks the shape
    // instead of growing it.
    if (size < -35 || size > 35)
        return 0;
    size_ = size;
    Refresh();
    return 1;
}

int MShadow::SetSharpness(int sharpness) {
    if (sharpness < 0 || sharpness > 35)
        return 0;
    sharpness_ = sharpness;
    Refresh();
    return 1;
}

int MShadow::SetDarkness(int darkness) {
    if (darkness < 0 || darkness > 255)
        return 0;
    darkness_ = darkness;
    Refresh();
    return 1;
}

int MShadow::SetPosition(int x, int y) {
    if (x < -35 || x > 35 || y < -35 || y > 35)
        return 0;
    x_ = x;
    y_ = y;
    Refresh();
    return 1;
}

int MShadow::SetColor(COLORREF colour) {
    // The top byte is dropped, so only the RGB channels remain.
    colour_ = colour & 0xFFFFFF;
    Refresh();
    return 1;
}

int MShadow::SetImage(const wchar_t* path) {
    // A null path or a failed load returns 0 and keeps the current image; once an image is loaded,
    // MakeShadow draws it in place of the blur.
    std::shared_ptr<Image> img = path ? Image::FromFile(Manager::SkinPath(path)) : nullptr;
    if (!img)
        return 0;
    image_ = std::move(img);
    Refresh();
    return 1;
}

int MShadow::SetImage(unsigned resId) {
    // Loads a PNG resource from the application module (module 1).
    std::shared_ptr<Image> img = MRender::LoadImageFromIDResource(resId, L"PNG", 1);
    if (!img)
        return 0;
    image_ = std::move(img);
    Refresh();
    return 1;
}

int MShadow::SetShadowCorner(CRect corner) {
    // corner_ holds the nine-grid borders used when a shadow image is drawn.
    if (corner.left < 0 || corner.top < 0 || corner.right < 0 || corner.bottom < 0)
        return 0;
    corner_ = corner;
    Refresh();
    return 1;
}

void MShadow::CopyShadow(const MShadow& other) {
    darkness_ = other.darkness_;
    sharpness_ = other.sharpness_;
    size_ = other.size_;
    x_ = other.x_;
    y_ = other.y_;
    colour_ = other.colour_;
    // The image is shared between the two shadows, not duplicated.
    image_ = other.image_;
    corner_ = other.corner_;
    Refresh();
}

void MShadow::ShowShadow(bool show) {
    // enabled_ records the caller's wish to show the shadow, and disabled_ is a separate override;
    // the window is shown only when enabled_ is set and disabled_ is clear. Without a window only
    // the flag is stored.
    enabled_ = show;
    if (!hwnd_)
        return;
    if (show && !disabled_)
        Update(parent_);
    else
        Platform::Get().ShowWindow(hwnd_, SW_HIDE);
}

void MShadow::DisableShadow(bool disable) {
    disabled_ = disable;
    if (disable && hwnd_)
        Platform::Get().ShowWindow(hwnd_, SW_HIDE);
    else if (!disable && enabled_ && hwnd_)
        Update(parent_);
}

// ---- The shadow ------------------------------------------------------------------------------

int MShadow::Margin() const {
    // How far the shadow may reach past the parent on any side.
    return std::max(0, size_) + sharpness_ + std::max(std::abs(x_), std::abs(y_)) + 1;
}

CRect MShadow::ShadowRect() const {
    // Example: size 5, sharpness 10 and offset (3, -6) give a margin of 5 + 10 + 6 + 1 = 22, so
    // the shadow window is the parent's rect grown by 22 on every side.
    CRect p = Platform::Get().GetWindowRect(parent_);
    p.InflateRect(Margin(), Margin());
    return p;
}

std::unique_ptr<Image> MShadow::MakeShadow(int width, int height, int corner) const {
    int m = Margin();
    // The bitmap matches ShadowRect: the parent's size plus Margin() on each side.
    int w = width + 2 * m, h = height + 2 * m;
    auto out = Image::Create(w, h);
    auto dc = std::make_unique<DC>(out->Surface(), 0, 0);
    // A skin image is stretched as a nine-grid over the whole bitmap, with no blur, colour or
    // darkness applied.
    if (image_) {
        MRender::DrawImageFrameMID(dc.get(), image_.get(), CRect(0, 0, w, h), 0, 0, image_->Width(),
                                   image_->Height(), corner_.left, corner_.top, corner_.right,
                                   corner_.bottom);
        return out;
    }
    // The parent's shape, grown and moved, as coverage 0..1.
    std::vector<float> a(static_cast<std::size_t>(w) * h, 0.0f);
    {
        auto mask = Image::Create(w, h);
        cairo_t* cr = cairo_create(mask->Surface());
        // The shape is the parent rect, moved by (x_, y_) and grown by size_ on each side, placed
        // inside the margin. Example: width 200, margin 22, size 5 and x 3 put it at left 20 with
        // width 210.
        double l = m + x_ - size_, t = m + y_ - size_;
        double rw = width + 2.0 * size_, rh = height + 2.0 * size_;
        // If a negative size leaves no area, the mask stays empty and the bitmap comes out fully
        // transparent.
        if (rw > 0 && rh > 0) {
            // The corner value is halved to give an arc radius, then grown by size_ and capped at
            // half the shorter side; a result below 0 gives square corners.
            double r = std::clamp(corner / 2.0 + size_, 0.0, std::min(rw, rh) / 2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, l + rw - r, t + r, r, -M_PI / 2, 0);
            cairo_arc(cr, l + rw - r, t + rh - r, r, 0, M_PI / 2);
            cairo_arc(cr, l + r, t + rh - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, l + r, t + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(mask->Surface());
        const unsigned char* data = cairo_image_surface_get_data(mask->Surface());
        int stride = cairo_image_surface_get_stride(mask->Surface());
        // Cairo's ARGB32 keeps alpha in the top byte of each native 32-bit pixel, and that byte
        // becomes coverage from 0 to 1.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                a[static_cast<std::size_t>(y) * w + x] =
                    (reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24) / 255.0f;
    }
    // Three box passes of a third of the sharpness each soften it like a Gaussian.
    int r = (sharpness_ + 2) / 3;
    // Example: sharpness 10 gives a radius of 4 for each of the three passes; sharpness 0 skips
    // blurring and keeps a hard edge.
    for (int pass = 0; pass < 3 && sharpness_ > 0; ++pass)
        BoxBlur(a, w, h, r);
    // The surface is flushed before its pixels are written directly, and marked dirty afterwards
    // so Cairo picks up the new data.
    cairo_surface_flush(out->Surface());
    unsigned char* data = cairo_image_surface_get_data(out->Surface());
    int stride = cairo_image_surface_get_stride(out->Surface());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Alpha is coverage times darkness: darkness 255 makes full coverage opaque, and the
            // clamp holds the float coverage within 0..1.
            auto alpha = static_cast<unsigned>(std::lround(
                std::clamp(a[static_cast<std::size_t>(y) * w + x], 0.0f, 1.0f) * darkness_));
            row[x] = PreMultiply(colour_, alpha);
        }
    }
    cairo_surface_mark_dirty(out->Surface());
    return out;
}

// ---- The window -------------------------------------------------------------------------------

LRESULT MShadow::Proc(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam) {
    Platform& p = Platform::Get();
    // Create stores the MShadow pointer in the window's user data, and DestroyShadowWindow clears
    // it before destroying the window, so late messages find null and go to the default procedure.
    auto* self = static_cast<MShadow*>(p.GetUserData(hwnd));
    if (msg == WM_PAINT && self) {
        self->Paint();
        return 0;
    }
    if (msg == WM_NCDESTROY && self)
        self->hwnd_ = nullptr;
    return p.DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool MShadow::Create(PaintManager* manager) {
    // Needs enabled_ and a live paint window. Any earlier shadow window of this object is
    // destroyed first, so Create may be called again.
    if (!enabled_ || !manager || !Platform::Get().IsWindow(manager->GetPaintWnd()))
        return false;
    Initialize(nullptr);
    DestroyShadowWindow();
    manager_ = manager;
    parent_ = manager->GetPaintWnd();
    // Registers this object for the parent, replacing any shadow registered for it before.
    GetShadowMap()[parent_] = this;
    Platform& p = Platform::Get();
    WindowCreateParams params;
    params.owner = parent_;
    params.title = L"ShadowWnd";
    params.style = WS_POPUP;
    // Layered for per-pixel alpha, a tool window to stay off the taskbar, and owned by the parent
    // window.
    params.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    params.rect = ShadowRect();
    params.proc = &MShadow::Proc;
    params.doubleClicks = false;
    hwnd_ = p.CreateWindowW(params);
    if (!hwnd_)
        return false;
    p.SetUserData(hwnd_, this);
    // A disabled window lets presses fall on nothing instead of taking the activation from
    // the dialog: the shadow never takes the mouse.
    p.EnableWindow(hwnd_, false);
    // Shows at once only if the parent is already visible; otherwise a later WM_SHOWWINDOW through
    // OnParentMessage shows it.
    if (p.IsWindowVisible(parent_) && !disabled_)
        Update(parent_);
    return true;
}

void MShadow::DestroyShadowWindow() {
    // The entry is removed only while it still points to this object, so a newer shadow for the
    // same parent keeps its entry.
    if (parent_) {
        auto& map = GetShadowMap();
        if (auto it = map.find(parent_); it != map.end() && it->second == this)
            map.erase(it);
    }
    // HasInstance covers teardown after the platform is gone. hwnd_ and the user data are cleared
    // before DestroyWindow, so Proc no longer reaches this object during destruction. A second
    // call changes nothing more.
    if (hwnd_ && Platform::HasInstance() && Platform::Get().IsWindow(hwnd_)) {
        HWND h = hwnd_;
        hwnd_ = nullptr;
        Platform::Get().SetUserData(h, nullptr);
        Platform::Get().DestroyWindow(h);
    }
    hwnd_ = nullptr;
    visible_ = false;
}

void MShadow::Update(HWND parent) {
    Platform& p = Platform::Get();
    // Ignored for any other window, and while the shadow is off or has no window.
    if (!hwnd_ || parent != parent_ || disabled_ || !enabled_)
        return;
    // A hidden, minimised or maximised parent gets no shadow.
    if (!p.IsWindowVisible(parent_) || p.IsIconic(parent_) || p.IsZoomed(parent_)) {
        p.ShowWindow(hwnd_, SW_HIDE);
        visible_ = false;
        return;
    }
    CRect pr = p.GetWindowRect(parent_);
    // The bitmap is rebuilt at the parent's current size on every update; lastParentSize_ lets
    // WM_SIZE tell growth from shrinking.
    bitmap_ = MakeShadow(pr.Width(), pr.Height(), p.GetWindowRoundRegion(parent_));
    lastParentSize_ = {pr.Width(), pr.Height()};
    refreshPending_ = false;
    Place();
    p.InvalidateRect(hwnd_, nullptr);
    // Shown without activation so the dialog keeps focus; visible_ prevents showing it again on
    // later updates.
    if (!visible_) {
        p.ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        visible_ = true;
        // Keep the dialog above its shadow.
        p.ShowWindow(parent_, SW_SHOWNOACTIVATE);
    }
}

void MShadow::Place() {
    // No repaint is requested on a move, because the bitmap has not changed; Update invalidates
    // whenever it rebuilds.
    if (hwnd_)
        Platform::Get().MoveWindow(hwnd_, ShadowRect(), false);
}

void MShadow::Refresh() {
    // A hidden or windowless shadow is not rebuilt here; the next Update rebuilds it.
    if (hwnd_ && visible_)
        Update(parent_);
}

void MShadow::Paint() {
    Platform& p = Platform::Get();
    CRect update;
    BackBuffer* b = p.BeginPaint(hwnd_, update);
    if (!b)
        return;
    CRect client(0, 0, b->Width(), b->Height());
    {
        DC dc(b->Surface(), 0, 0);
        DCSave save(&dc);
        // SOURCE replaces the layered window's pixels, alpha included, so old shadow pixels never
        // pile up; without a bitmap the window is cleared to transparent.
        cairo_set_operator(dc.Cairo(), CAIRO_OPERATOR_SOURCE);
        if (bitmap_)
            cairo_set_source_surface(dc.Cairo(), bitmap_->Surface(), 0, 0);
        else
            cairo_set_source_rgba(dc.Cairo(), 0, 0, 0, 0);
        cairo_paint(dc.Cairo());
    }
    // The whole client rect is passed, not only the update region.
    p.EndPaint(hwnd_, client);
}

void MShadow::OnParentMessage(unsigned msg, WPARAM wParam, LPARAM) {
    // Nothing is tracked while the shadow is disabled or has no window; DisableShadow(false)
    // catches up with its own Update.
    if (disabled_ || !hwnd_)
        return;
    Platform& p = Platform::Get();
    switch (msg) {
        case WM_DESTROY:
            DestroyShadowWindow();
            break;
        case WM_MOVE:
            if (visible_)
                Place();
            break;
        case WM_SIZE: {
            // Minimised or maximised parents hide the shadow, the same rule Update applies.
            if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXIMIZED) {
                p.ShowWindow(hwnd_, SW_HIDE);
                visible_ = false;
                break;
            }
            CRect pr = p.GetWindowRect(parent_);
            // Example: last size 300 x 200, now 320 x 200. The parent grew, so the rebuild waits
            // for its next WM_PAINT; a shrink rebuilds at once.
            bool grew = pr.Width() > lastParentSize_.cx || pr.Height() > lastParentSize_.cy;
            // A window that grows is painted first: refresh the shadow after that paint.
            if (grew && visible_)
                refreshPending_ = true;
            else
                Update(parent_);
            break;
        }
        case WM_PAINT:
            if (refreshPending_)
                Update(parent_);
            break;
        case WM_SHOWWINDOW:
            // A nonzero wParam means the parent is being shown.
            if (wParam) {
                Update(parent_);
            } else {
                p.ShowWindow(hwnd_, SW_HIDE);
                visible_ = false;
            }
            break;
        default:
            break;
    }
}

}  // namespace VKUI
