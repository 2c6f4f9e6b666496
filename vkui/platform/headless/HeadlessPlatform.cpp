/*
 * Implements the in-memory backend's test hooks on top of the shared Platform window code.
 * Presenting copies the presented region of a window's back buffer into a per-window front buffer,
 * and Pixel, DevicePixel and SavePng read only that front buffer, so tests see what was last
 * presented. Front buffers are created on first present and dropped in NativeDestroy. The input
 * helpers turn client points into screen points for the shared input path, and Pump then
 * dispatches what that queued. The clock moves only through AdvanceTime and NativeWait.
 */
#include "vkui/platform/headless/HeadlessPlatform.h"

#include <cairo.h>

#include <cstring>

namespace VKUI {

namespace {
// Whether pixel (x, y) lies in a w x h rounded rectangle with corner ellipses of size x size.
bool InRoundRect(int w, int h, int size, int x, int y) {
    // r is the corner radius; the pixel centre is clamped into [r, w-r] × [r, h-r] and the pixel
    // counts only if its centre is within r of that point. Example: w=h=10, size=4, r=2: pixel
    // (0,0) has centre (0.5,0.5), clamped (2,2), distance² 4.5 > 4, outside; pixel (1,1) gives
    // 0.5, inside.
    double r = size / 2.0;
    double cx = x + 0.5 < r ? r : x + 0.5 > w - r ? w - r : x + 0.5;
    double cy = y + 0.5 < r ? r : y + 0.5 > h - r ? h - r : y + 0.5;
    double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    return dx * dx + dy * dy <= r * r;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform() = default;

// Only ownerless windows are destroyed here; IsWindow skips handles no longer valid when the loop
// reaches them.
HeadlessPlatform::~HeadlessPlatform() {
    // Destroy what tests left behind so window procedures see WM_NCDESTROY while alive.
    for (HWND h : Windows())
        if (IsWindow(h) && !GetOwner(h))
            DestroyWindow(h);
}

void HeadlessPlatform::BeginMoveDrag(HWND hwnd) {
    std::lock_guard lock(mutex_);
    // operator[] starts a new entry at 0, so the first drag records 1.
    ++moveDrags_[hwnd];
}

int HeadlessPlatform::MoveDragCount(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    auto it = moveDrags_.find(hwnd);
    return it == moveDrags_.end() ? 0 : it->second;
}

void HeadlessPlatform::NativeDestroy(HWND hwnd, Window&) {
    fronts_.erase(hwnd);
}

void HeadlessPlatform::NativeWait(int timeoutMs) {
    // Watched descriptors are real: poll them without blocking.
    std::vector<std::pair<int, short>> none;
    std::vector<short> revents;
    // An empty extra list with timeout 0 checks the registered descriptors and returns at once.
    PollSources(none, revents, 0);
    // Virtual time: waiting for the next timer jumps straight to it.
    if (timeoutMs > 0)
        now_ += timeoutMs;
}

void HeadlessPlatform::SetScale(double scale) {
    std::lock_guard lock(mutex_);
    scale_ = NormaliseScale(scale);
    // Each window's update region becomes its whole client rect, so the next paint redraws
    // everything at the new scale.
    for (auto& [hwnd, w] : windows_)
        w.update = {CRect(0, 0, w.rect.Width(), w.rect.Height())};
}

void HeadlessPlatform::NativePresent(HWND hwnd, Window& w, const CRect& rect) {
    auto& front = fronts_[hwnd];
    const BackBuffer& back = *w.buffer;
    // A size or scale change replaces the front buffer, which then holds only what this and later
    // presents copy in.
    if (!front || front->PixelWidth() != back.PixelWidth() ||
        front->PixelHeight() != back.PixelHeight() || front->Scale() != back.Scale())
        front = std::make_unique<BackBuffer>(back.Width(), back.Height(), back.Scale());
    CRect r = back.DeviceRect(rect);
    // Flush and MarkDirty bracket the raw memory writes, as Cairo requires around direct access to
    // an image surface.
    front->Flush();
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(front->Row(y) + r.left, back.Row(y) + r.left, r.Width() * 4);
    front->MarkDirty();
}

int HeadlessPlatform::Pump() {
    int n = 0;
    MSG msg;
    while (PeekMessageW(msg)) {
        if (msg.message == WM_QUIT) {
            // WM_QUIT is posted again so the test's own loop still sees it, and pumping stops.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        DispatchMessageW(msg);
        // Past 100000 messages the loop gives up instead of hanging the test.
        if (++n > 100000)
            break;  // a message storm is a bug in the test subject
    }
    return n;
}

void HeadlessPlatform::MouseMove(HWND hwnd, CPoint client) {
    InputPointerMotion(ClientToScreen(hwnd, client));
}

void HeadlessPlatform::MouseDown(HWND hwnd, CPoint client, int button) {
    InputButton(button, true, ClientToScreen(hwnd, client));
}

void HeadlessPlatform::MouseUp(HWND hwnd, CPoint client, int button) {
    InputButton(button, false, ClientToScreen(hwnd, client));
}

void HeadlessPlatform::Click(HWND hwnd, CPoint client, int button) {
    MouseDown(hwnd, client, button);
    MouseUp(hwnd, client, button);
}

void HeadlessPlatform::Wheel(HWND hwnd, CPoint client, int delta) {
    InputWheel(delta, ClientToScreen(hwnd, client));
}

std::uint32_t HeadlessPlatform::Pixel(HWND hwnd, int x, int y) const {
    std::lock_guard lock(mutex_);
    auto it = fronts_.find(hwnd);
    if (it == fronts_.end())
        return 0;
    const BackBuffer& b = *it->second;
    // Bounds are checked in logical pixels before scaling.
    if (x < 0 || y < 0 || x >= b.Width() || y >= b.Height())
        return 0;
    if (const Window* w = Find(hwnd);
        w && w->roundRegion && !InRoundRect(b.Width() + 1, b.Height() + 1, w->roundRegion, x, y))
        return 0;
    // Truncation picks the device pixel under the top-left corner: scale 1.5, x=3 gives device x
    // 4.
    return DevicePixelLocked(b, static_cast<int>(x * b.Scale()), static_cast<int>(y * b.Scale()));
}

std::uint32_t HeadlessPlatform::DevicePixel(HWND hwnd, int x, int y) const {
    std::lock_guard lock(mutex_);
    auto it = fronts_.find(hwnd);
    if (it == fronts_.end())
        return 0;
    return DevicePixelLocked(*it->second, x, y);
}

std::uint32_t HeadlessPlatform::DevicePixelLocked(const BackBuffer& b, int x, int y) {
    if (x < 0 || y < 0 || x >= b.PixelWidth() || y >= b.PixelHeight())
        return 0;
    std::uint32_t p = b.Row(y)[x];
    unsigned a = p >> 24;
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    // Stored pixels are premultiplied; each channel is scaled back with rounding and clamped to
    // 255. Example: a=128, c=64 gives (16320+64)/128 = 128.
    auto un = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

bool HeadlessPlatform::SavePng(HWND hwnd, const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = fronts_.find(hwnd);
    if (it == fronts_.end())
        return false;
    return cairo_surface_write_to_png(it->second->Surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace VKUI
