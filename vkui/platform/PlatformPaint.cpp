// Per-window timers, invalidation and painting through the back buffer.
#include "vkui/platform/Platform.h"

namespace VKUI {

// ---- Timers ---------------------------------------------------------------------------------

bool Platform::SetTimer(HWND hwnd, WPARAM id, unsigned elapseMs) {
    {
        std::lock_guard lock(mutex_);
        Window* w = Find(hwnd);
        if (!w)
            return false;
        // An elapse of 0 gives a due time 1 ms ahead while the stored elapse keeps 0. An existing
        // id is restarted with the new period rather than added twice.
        std::int64_t due = NowMs() + std::max(1u, elapseMs);
        for (auto& t : w->timers) {
            if (t.id == id) {
                t.elapse = elapseMs;
                t.due = due;
                // Restarting returns without Wake; only a new timer wakes the loop.
                return true;
            }
        }
        w->timers.push_back({id, elapseMs, due});
    }
    Wake();
    return true;
}

bool Platform::KillTimer(HWND hwnd, WPARAM id) {
    std::lock_guard lock(mutex_);
    Window* w = Find(hwnd);
    if (!w)
        return false;
    auto n = std::erase_if(w->timers, [id](const Timer& t) { return t.id == id; });
    // WM_TIMER messages already queued for this timer are dropped too, so none arrives after
    // KillTimer. True only when a timer existed.
    std::erase_if(queue_, [&](const MSG& m) {
        return m.hwnd == hwnd && m.message == WM_TIMER && m.wParam == id;
    });
    return n > 0;
}

bool Platform::HasTimer(HWND hwnd, WPARAM id) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    if (!w)
        return false;
    for (const auto& t : w->timers)
        if (t.id == id)
            return true;
    return false;
}

// ---- Painting -------------------------------------------------------------------------------

void Platform::AddToRegion(std::vector<CRect>& region, const CRect& rect) {
    if (rect.IsRectEmpty())
        return;
    CRect r = rect;
    // Merge with every rectangle it overlaps; a merge can make it overlap others, so repeat.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = region.begin(); it != region.end(); ++it) {
            if (it->Intersects(r)) {
                r = CRect::Union(r, *it);
                region.erase(it);
                merged = true;
                break;
            }
        }
    }
    region.push_back(r);
    // Many scattered rectangles cost more to paint one by one than their bounding box.
    constexpr std::size_t kMaxRects = 16;
    // Past 16 rectangles the region collapses to its bounding box.
    if (region.size() > kMaxRects) {
        CRect all = RegionBounds(region);
        region.assign(1, all);
    }
}

CRect Platform::RegionBounds(const std::vector<CRect>& region) {
    CRect all;
    for (const CRect& r : region)
        all = CRect::Union(all, r);
    return all;
}

void Platform::InvalidateRect(HWND hwnd, const CRect* rect) {
    {
        std::lock_guard lock(mutex_);
        Window* w = Find(hwnd);
        if (!w)
            return;
        CRect client(0, 0, w->rect.Width(), w->rect.Height());
        // The rectangle is clipped to the client area; one lying wholly outside adds nothing.
        CRect r = rect ? CRect::Intersect(*rect, client) : client;
        AddToRegion(w->update, r);
    }
    // Wakes the loop, which may be blocked on another thread.
    Wake();
}

CRect Platform::GetUpdateRect(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    // The bounding box of all pending rectangles; an unknown window gives an empty rectangle.
    return w ? RegionBounds(w->update) : CRect();
}

std::vector<CRect> Platform::GetUpdateRegion(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->update : std::vector<CRect>();
}

BackBuffer* Platform::BeginPaint(HWND hwnd, std::vector<CRect>& region) {
    std::lock_guard lock(mutex_);
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    // A zero-sized window still gets a 1 x 1 buffer. The buffer is kept across paints and rebuilt
    // only when size or scale changed.
    int width = std::max(1, w->rect.Width()), height = std::max(1, w->rect.Height());
    if (!w->buffer || w->buffer->Width() != width || w->buffer->Height() != height ||
        w->buffer->Scale() != scale_)
        w->buffer = std::make_unique<BackBuffer>(width, height, scale_);
    // The pending region goes to the painter and the window becomes valid; invalidations during
    // painting start a fresh region.
    region.swap(w->update);
    w->update.clear();
    return w->buffer.get();
}

BackBuffer* Platform::BeginPaint(HWND hwnd, CRect& updateRect) {
    std::vector<CRect> region;
    BackBuffer* b = BeginPaint(hwnd, region);
    // The single-rectangle form paints the bounding box of the region.
    updateRect = RegionBounds(region);
    return b;
}

void Platform::EndPaint(HWND hwnd, const std::vector<CRect>& painted) {
    std::lock_guard lock(mutex_);
    Window* w = Find(hwnd);
    if (!w)
        return;
    // Every EndPaint counts, even when nothing is presented.
    ++w->paints;
    if (!w->buffer)
        return;
    w->buffer->Flush();
    // Flushed first so presentation sees finished drawing; rectangles are clipped to the buffer's
    // logical size, and overlapping ones are counted twice in paintedPixels.
    CRect client(0, 0, w->buffer->Width(), w->buffer->Height());
    for (const CRect& rect : painted) {
        CRect r = CRect::Intersect(rect, client);
        if (r.IsRectEmpty())
            continue;
        w->paintedPixels += static_cast<std::uint64_t>(r.Width()) * r.Height();
        NativePresent(hwnd, *w, r);
    }
}

void Platform::EndPaint(HWND hwnd, const CRect& painted) {
    EndPaint(hwnd, std::vector<CRect>{painted});
}

std::uint64_t Platform::PaintCount(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->paints : 0;
}

std::uint64_t Platform::PaintedPixels(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const Window* w = Find(hwnd);
    return w ? w->paintedPixels : 0;
}

}  // namespace VKUI
