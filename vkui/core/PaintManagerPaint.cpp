// Painting, repaint requests, timers, the caret and the message/progress overlays.
#include <cairo.h>

#include <algorithm>
#include <vector>

#include "vkui/core/MControl.h"
#include "vkui/core/MControlFont.h"
#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {
// Ids of the manager's own window timers; OnTimer matches these before it looks for control
// timers.
constexpr WPARAM kCaretTimer = 6553;
constexpr WPARAM kMessageHoldTimer = 66;
constexpr WPARAM kFadeTimer = 88;
constexpr WPARAM kProgressTimer = 99;
}  // namespace

// Climbs parent links while the parent is an MControl and returns the highest MControl reached.
// That is the control itself when its parent is not an MControl, and null for null.
MControl* PaintManager::TopLevelOf(MControl* control) const {
    MControl* c = control;
    while (c) {
        auto* parent = dynamic_cast<MControl*>(c->GetParantObject());
        if (!parent)
            break;
        c = parent;
    }
    return c;
}

// Marks a control for repaint. It then invalidates the control's rect together with every visible
// control drawn after the control's top-level ancestor that overlaps that rect, since those
// controls paint over the area. Before initialization only the control's own flag is set.
long PaintManager::OnControlUpdate(CRect rect, int refresh, MControl* control) {
    if (!control)
        return 0;
    if (refresh)
        control->SetUpdate(0, backFill_);
    if (!initialized_)
        return 0;
    CRect region = rect;
    // A nested control is ordered by its top-level ancestor.
    MControl* anchor = TopLevelOf(control);
    // passed carries over from areas_ to controls_, which matches OnPaint's order of areas before
    // controls. If the anchor is in neither list, only rect is invalidated. Example: with the
    // anchor at index 1 of controls_, an overlapping control at index 3 is marked and its rect
    // joins the region.
    bool passed = false;
    auto walk = [&](const std::vector<MControl*>& list) {
        for (MControl* c : list) {
            if (passed && c->IsVisible() && c->GetRect().Intersects(rect)) {
                c->SetUpdate(0, backFill_);
                region = CRect::Union(region, c->GetRect());
            }
            if (c == anchor)
                passed = true;
        }
    };
    {
        std::lock_guard lock(areasLock_);
        walk(areas_);
    }
    {
        std::lock_guard lock(controlsLock_);
        walk(controls_);
    }
    InvalidateRect(&region, 1);
    return 0;
}

// A background image is drawn as a nine-grid stretched to the client area in mode 1, and otherwise
// at its own size from the top-left corner. Without an image, the border colour fills the client
// area and the fill colour then replaces everything except its one-pixel edge.
void PaintManager::PaintBackground(HDC dc, CRect client) {
    if (backImage_) {
        if (backMode_ == 1)
            MRender::DrawImageFrame(dc, backImage_.get(), client, 0, 0, backImage_->Width(),
                                    backImage_->Height(), backBorder9_);
        else
            MRender::DrawImage(dc, backImage_.get(),
                               CRect(0, 0, backImage_->Width(), backImage_->Height()), 0, 0,
                               backImage_->Width(), backImage_->Height());
        return;
    }
    MRender::DrawColor(dc, client, ColorRefToArgb(backBorder_, 254));
    CRect inner = client;
    inner.DeflateRect(1, 1);
    // Replace, not blend: the inner fill is the window's own colour.
    DCSave save(dc);
    cairo_set_operator(dc->Cairo(), CAIRO_OPERATOR_SOURCE);
    MRender::DrawColor(dc, inner, ColorRefToArgb(backFill_, 254));
}

// Paints only the dirty rectangles into the back buffer, each on its own clip. The order is
// background, areas, controls, caret, overlay, so later layers lie on top. A minimized window or
// an empty update area goes to the default handler instead.
long PaintManager::OnPaint() {
    Platform& p = Platform::Get();
    if (!hwnd_ || p.IsIconic(hwnd_) || p.GetUpdateRect(hwnd_).IsRectEmpty()) {
        if (hwnd_)
            p.DefWindowProcW(hwnd_, WM_PAINT, 0, 0);
        return 0;
    }
    std::vector<CRect> region;
    BackBuffer* buffer = p.BeginPaint(hwnd_, region);
    if (!buffer)
        return 0;
    CRect client(0, 0, buffer->Width(), buffer->Height());
    // A layered window is pushed whole; otherwise only the dirty rectangles are painted, each
    // clipped on its own, so two small areas far apart do not repaint what lies between.
    if (layered_)
        region.assign(1, client);
    for (CRect& r : region)
        r = CRect::Intersect(r, client);
    // Rectangles outside the client area become empty after clipping and are dropped, so the loop
    // never draws with an empty clip.
    std::erase_if(region, [](const CRect& r) { return r.IsRectEmpty(); });
    DC dc(buffer->Surface(), 0, 0);
    HDC hdc = &dc;
    cairo_t* cr = dc.Cairo();
    for (const CRect& update : region) {
        // The save restores the clip at the end of each pass, so one rectangle's clip does not
        // narrow the next.
        DCSave clipped(hdc);
        cairo_rectangle(cr, update.left, update.top, update.Width(), update.Height());
        cairo_clip(cr);
        if (layered_) {
            DCSave save(hdc);
            // A layered window starts each pass fully transparent, since its alpha is shown as it
            // is.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
        }
        PaintBackground(hdc, client);
        // Controls get the whole client area as their clip when the window is layered, and the
        // dirty rectangle otherwise.
        CRect clip = layered_ ? client : update;
        {
            std::lock_guard lock(areasLock_);
            for (MControl* a : areas_)
                a->Draw(hdc, clip);
        }
        {
            std::lock_guard lock(controlsLock_);
            for (MControl* c : controls_)
                c->Draw(hdc, clip);
        }
        DrawCaret(hdc, clip);
        if (layered_) {
            // Pixels left with alpha 0 but a colour were drawn without alpha: make them opaque.
            buffer->Flush();
            CRect d = buffer->DeviceRect(update);
            for (int y = d.top; y < d.bottom; ++y) {
                std::uint32_t* row = buffer->Row(y);
                for (int x = d.left; x < d.right; ++x)
                    if ((row[x] >> 24) == 0 && (row[x] & 0xFFFFFF) != 0)
                        row[x] |= 0xFF000000u;
            }
            buffer->MarkDirty();
        }
        PaintOverlay(hdc);
    }
    if (layered_)
        p.SetExStyle(hwnd_, p.GetExStyle(hwnd_) | WS_EX_LAYERED);
    p.EndPaint(hwnd_, region);
    ++paints_;
    return 1;
}

// Draws the fading message box on top of everything else, and draws nothing when alpha is 10 or
// below or there is no text. Without progress, the text sits on the left in a 190 by 50 box. With
// progress, it is centred above a track line and a bar. Example: 50 percent in a box 220 wide
// gives 50 * 200 / 100 = 100 pixels of bar.
void PaintManager::PaintOverlay(HDC dc) {
    if (messageAlpha_ <= 10 || messageText_.empty())
        return;
    unsigned a = static_cast<unsigned>(std::clamp(messageAlpha_, 0, 255));
    CRect r = overlayRect_;
    // The box, border and text colours carry the current alpha in their top byte, so they fade
    // together.
    MRender::DrawColor(dc, r, (a << 24) | 0xE6E6E6);
    CRect inner = r;
    inner.DeflateRect(2, 2);
    {
        DCSave save(dc);
        // Replace, not blend: the border fill beneath does not tint the inner face.
        cairo_set_operator(dc->Cairo(), CAIRO_OPERATOR_SOURCE);
        MRender::DrawColor(dc, inner, (a << 24) | 0xFEFEFE);
    }
    FontSpec font{fontName_, 12, FontStyleRegular};
    ARGB textColour = (a << 24) | 0x050505;
    if (targetProgress_ == 0 && shownProgress_ == 0) {
        CRect box(r.left + 5, r.top + 5, r.left + 5 + 190, r.top + 5 + 50);
        MRender::DrawTextW(dc, box, messageText_, textColour, font,
                           DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    CRect box(r.left + 5, r.top + 5, r.left + 5 + r.Width() - 10, r.top + 5 + 30);
    MRender::DrawTextW(dc, box, messageText_, textColour, font,
                       DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    {
        DCSave save(dc);
        MRender::SetSource(dc, 0xC8C8C8C8);
        cairo_set_line_width(dc->Cairo(), 1);
        // The half pixel puts a one-pixel line on a single pixel row instead of spreading it over
        // two.
        cairo_move_to(dc->Cairo(), r.left + 10, r.bottom - 15 + 0.5);
        cairo_line_to(dc->Cairo(), r.right - 20, r.bottom - 15 + 0.5);
        cairo_stroke(dc->Cairo());
    }
    int width = shownProgress_ * (r.Width() - 20) / 100;
    MRender::DrawColor(dc, CRect(r.left + 10, r.bottom - 16, r.left + 10 + width, r.bottom - 13),
                       0xFEFFE100);
}

// ---- Timers ----------------------------------------------------------------------------------

void PaintManager::StartWindowTimer(WPARAM id, unsigned ms) {
    Platform::Get().SetTimer(hwnd_, id, ms);
}
void PaintManager::KillWindowTimer(WPARAM id) {
    Platform::Get().KillTimer(hwnd_, id);
}

// Starts a timer for a control under key. A live record for the same window, control and key makes
// this fail with 0, while a killed one restarts on its old id. A new record takes the id after the
// last one, wrapping at 240, so 0 follows 239. Nothing is recorded unless the platform timer
// starts.
int PaintManager::SetTimer(MControl* control, unsigned key, unsigned elapseMs) {
    if (!control || !hwnd_)
        return 0;
    std::lock_guard lock(timersLock_);
    for (auto& t : timers_) {
        if (t.hwnd == hwnd_ && t.control == control && t.key == key) {
            if (!t.killed)
                return 0;
            if (!Platform::Get().SetTimer(hwnd_, t.id, elapseMs))
                return 0;
            t.killed = false;
            return 1;
        }
    }
    unsigned id = (lastTimerId_ + 1) % 240;
    if (!Platform::Get().SetTimer(hwnd_, id, elapseMs))
        return 0;
    lastTimerId_ = id;
    timers_.push_back({hwnd_, key, id, false, control});
    return 1;
}

// Stops the first live timer for the control and key but keeps its record marked killed, so
// SetTimer can restart it on the same id. Returns 1 if a timer was stopped.
int PaintManager::KillTimer(MControl* control, unsigned key) {
    std::lock_guard lock(timersLock_);
    for (auto& t : timers_) {
        if (t.control == control && t.key == key && !t.killed) {
            Platform::Get().KillTimer(t.hwnd, t.id);
            t.killed = true;
            return 1;
        }
    }
    return 0;
}

// Drops every record of the control and returns 1 if any was dropped.
int PaintManager::KillTimer(MControl* control) {
    std::lock_guard lock(timersLock_);
    int n = 0;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->control == control) {
            // Another record may share the id after wrapping; stop it only if none does.
            unsigned id = it->id;
            it = timers_.erase(it);
            // Checked after the erase, so the record being dropped does not count as sharing the
            // id.
            bool shared = std::any_of(timers_.begin(), timers_.end(), [&](const TimerRecord& t) {
                return t.id == id && !t.killed;
            });
            if (!shared)
                Platform::Get().KillTimer(hwnd_, id);
            ++n;
        } else {
            ++it;
        }
    }
    return n > 0;
}

// Stops every live timer and forgets all records, killed ones included.
void PaintManager::ClearTimers() {
    std::lock_guard lock(timersLock_);
    for (auto& t : timers_)
        if (!t.killed)
            Platform::Get().KillTimer(t.hwnd, t.id);
    timers_.clear();
}

// Returns the id of the first record for the control and key, killed or not, or 0 when there is
// none.
unsigned PaintManager::GetTimerID(MControl* control, unsigned key) const {
    std::lock_guard lock(timersLock_);
    for (const auto& t : timers_)
        if (t.control == control && t.key == key)
            return t.id;
    return 0;
}

// Handles the manager's own timers first; any other id ticks each control that has a live record
// on it.
long PaintManager::OnTimer(WPARAM id) {
    switch (id) {
        case kCaretTimer:
            // Invalidate, then toggle: the repaint that follows draws the caret in its new blink
            // state.
            InvalidateRect(&caret_, 1);
            caretBlinkVisible_ = !caretBlinkVisible_;
            return 0;
        case kMessageHoldTimer:
            // The message has been held long enough, so the overlay switches to fading in 50 ms
            // steps.
            KillWindowTimer(kMessageHoldTimer);
            StartWindowTimer(kFadeTimer, 50);
            return 0;
        case kFadeTimer:
            // Example: from 255 the alpha runs 245, 235, ... 25, 15. Since 15 is below 20, it
            // becomes 0 and the timer stops after 24 ticks, about 1.2 s.
            messageAlpha_ -= 10;
            if (messageAlpha_ < 20) {
                messageAlpha_ = 0;
                shownProgress_ = 0;
                KillWindowTimer(kFadeTimer);
            }
            InvalidateRect(&overlayRect_, 1);
            return 0;
        case kProgressTimer:
            // Advances 2 percent per tick and stops at the target. Example: with target 51 from
            // 44, the steps run 46, 48, 50, 52, and 52 clamps to 51. A negative target clamps to
            // 0.
            shownProgress_ += 2;
            if (shownProgress_ >= targetProgress_) {
                shownProgress_ = std::min(shownProgress_, std::max(targetProgress_, 0));
                KillWindowTimer(kProgressTimer);
            }
            InvalidateRect(&overlayRect_, 1);
            if (shownProgress_ >= 100)
                StartWindowTimer(kFadeTimer, 50);
            return 0;
        default:
            break;
    }
    // Controls are collected first and ticked only after the timer lock is released, so a
    // control's tick can set or kill timers.
    std::vector<MControl*> due;
    {
        std::lock_guard lock(timersLock_);
        for (const auto& t : timers_)
            if (t.hwnd == hwnd_ && t.id == id && !t.killed)
                due.push_back(t.control);
    }
    for (MControl* c : due) {
        // A tick may remove controls; tick only those still registered.
        bool live;
        {
            std::lock_guard lock(timersLock_);
            // live accepts any live record of the control, not only the one with this id.
            live = std::any_of(timers_.begin(), timers_.end(),
                               [&](const TimerRecord& t) { return t.control == c && !t.killed; });
        }
        if (live)
            c->OnTimer();
    }
    return 0;
}

// Keeps a single animation timer: a running one is killed before the new one starts, and OnMTimer
// compares fires against the stored id.
unsigned PaintManager::SetMTimer(unsigned periodMs) {
    if (animationTimer_)
        KillMTimer(animationTimer_);
    animationTimer_ = CMTimer::SetTimer(periodMs, L"", 0);
    return animationTimer_;
}

void PaintManager::KillMTimer(unsigned id) {
    CMTimer::KillTimer(id);
    if (id == animationTimer_)
        animationTimer_ = 0;
}

void PaintManager::KillMTimer() {
    CMTimer::KillTimer();
    animationTimer_ = 0;
}

// Registers a control for animation ticks once; null and duplicates are ignored.
void PaintManager::AddMTimer(MControl* control) {
    if (!control)
        return;
    std::lock_guard lock(animatedLock_);
    if (std::find(animated_.begin(), animated_.end(), control) == animated_.end())
        animated_.push_back(control);
}

void PaintManager::DeleteDRTimer(MControl* control) {
    std::lock_guard lock(animatedLock_);
    std::erase(animated_, control);
}

// Runs on the timer thread: it only asks the UI thread for a tick. Ticking here would walk
// the control tree (container locks, then the manager's lists through repaint requests) while
// the UI thread paints through the same locks in the other order. At most one tick waits in
// the loop at a time, so a busy UI thread sees a slower animation, not a backlog.
void PaintManager::OnMTimer(unsigned id) {
    // An id of 0, or one that is no longer the current animation timer, is a stale fire and is
    // ignored.
    if (id == 0 || id != animationTimer_.load())
        return;
    // exchange returns the old flag, so only the call that sets it queues a task; the task clears
    // it again.
    if (tickQueued_.exchange(true))
        return;
    // The task holds only a weak reference, so once alive_ is released a pending task does
    // nothing.
    std::weak_ptr<int> alive = alive_;
    Platform::Get().PostTask([this, alive, id] {
        if (alive.expired())
            return;
        // Cleared before the tick runs, so a fire during a long tick can queue the next one.
        tickQueued_ = false;
        RunAnimationTick(id);
    });
}

void PaintManager::RunAnimationTick(unsigned id) {
    // Checked again on the UI thread, since the animation timer may have been replaced or killed
    // while the task waited.
    if (id == 0 || id != animationTimer_.load())
        return;
    std::vector<MControl*> due;
    {
        std::lock_guard lock(animatedLock_);
        // Works on a copy, so controls registered by a tick do not disturb this loop.
        due = animated_;
    }
    for (MControl* c : due) {
        // A tick may register or remove controls: tick only those still registered.
        {
            std::lock_guard lock(animatedLock_);
            if (std::find(animated_.begin(), animated_.end(), c) == animated_.end())
                continue;
        }
        // A control skips the tick if it is not running its timer, is hidden, or has a hidden
        // parent.
        if (c->IsRunTimer() && c->IsVisible() && c->IsParentVisible())
            c->OnTimer();
    }
}

// ---- Caret -------------------------------------------------------------------------------------

void PaintManager::CreateCaret(HBITMAP, int width, int height) {
    // The bitmap is ignored: only the size is kept, anchored at the caret's current top-left
    // corner.
    caret_.right = caret_.left + width;
    caret_.bottom = caret_.top + height;
}

// Moves the caret while keeping its size, and invalidates both the old and the new spot so no
// stale caret stays on screen.
void PaintManager::SetCaretPos(MControl* owner, int x, int y) {
    CRect old = caret_;
    caretOwner_ = owner;
    caret_ = CRect(x, y, x + old.Width(), y + old.Height());
    InvalidateRect(&old, 1);
    InvalidateRect(&caret_, 1);
}

void PaintManager::ShowCaret(int show) {
    caretShown_ = show != 0;
    if (show) {
        caretBlinkVisible_ = true;
        // Restart the blink from "shown": a tick already queued would hide the caret that
        // typing just showed.
        KillWindowTimer(kCaretTimer);
        StartWindowTimer(kCaretTimer, Platform::Get().GetCaretBlinkTime());
    } else {
        KillWindowTimer(kCaretTimer);
        InvalidateRect(&caret_, 1);
    }
}

// Draws nothing, and stops the blink timer, unless the caret owner is focused and the window holds
// keyboard focus. Otherwise it draws only in the shown blink phase, clipped to the pass's clip.
void PaintManager::DrawCaret(HDC& hdc, CRect clip) {
    Platform& p = Platform::Get();
    if (!caretOwner_ || !caretOwner_->IsFocused() || p.GetFocus() != hwnd_) {
        if (p.HasTimer(hwnd_, kCaretTimer))
            KillWindowTimer(kCaretTimer);
        caretBlinkVisible_ = false;
        return;
    }
    if (!caretBlinkVisible_ || !caretShown_)
        return;
    CRect r = CRect::Intersect(caret_, clip);
    ARGB colour = 0xFE373737;
    // A text control's caret takes the control's text colour with alpha 0xFE; other owners get a
    // dark grey.
    if (auto* f = dynamic_cast<MControlFont*>(caretOwner_))
        colour = (f->GetTextColor() & 0xFFFFFF) | 0xFE000000u;
    MRender::DrawColor(hdc, r, colour);
}

// ---- Overlays ----------------------------------------------------------------------------------

void PaintManager::SetMessage(const CString& text, CRect rect, int level) {
    // Shows a plain message at full opacity and holds it for 3 seconds before the fade starts.
    // Progress is reset, so the overlay uses its text-only layout.
    KillWindowTimer(kMessageHoldTimer);
    KillWindowTimer(kFadeTimer);
    messageAlpha_ = 255;
    messageText_ = text;
    messageLevel_ = level;
    overlayRect_ = rect;
    shownProgress_ = 0;
    targetProgress_ = 0;
    InvalidateRect(&overlayRect_, 1);
    StartWindowTimer(kMessageHoldTimer, 3000);
}

// Shows progress toward value with text, and does nothing for a repeated value. A gap under 6, or
// any step backwards, jumps at once; a larger gap animates in 2 percent steps every 10 ms.
// Reaching 100 starts the fade.
void PaintManager::SetProgress(int value, const CString& text, CRect rect) {
    if (value == targetProgress_)
        return;
    // A value below 5 is taken as a new run and cancels any fade still under way.
    if (value < 5)
        KillWindowTimer(kFadeTimer);
    messageAlpha_ = 255;
    messageText_ = text;
    targetProgress_ = value;
    // An empty rect becomes a strip 58 pixels high along the bottom of the client area: for a
    // client 400 high, the top is 340 and the bottom 398.
    if (rect.IsRectEmpty()) {
        CRect c = GetClientRect();
        rect = CRect(0, c.bottom - 60, c.Width(), c.bottom - 2);
    }
    overlayRect_ = rect;
    if (targetProgress_ - shownProgress_ < 6) {
        shownProgress_ = targetProgress_;
        InvalidateRect(&overlayRect_, 1);
        if (shownProgress_ > 99)
            StartWindowTimer(kFadeTimer, 50);
    } else {
        StartWindowTimer(kProgressTimer, 10);
    }
}

}  // namespace VKUI
