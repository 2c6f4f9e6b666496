// Drawing of the keyboard view: the base layer, the key overlays of the three modes, the drag
// frame, the slide animation, and the partial re-render of changed keys.
#include <cairo.h>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/ScaledSurface.h"
#include "vkui/controls/VekoraKeyboardCtrl.h"
#include "vkui/core/MRender.h"

namespace VKUI {

namespace {
constexpr ARGB kMarkGreen = 0x6400BA00;
constexpr ARGB kOutlineWhite = 0xFFFFFFFF;
constexpr ARGB kFrameColour = 0xFE4CFF29;
constexpr ARGB kTitleColour = 0xFFFBFBFB;
constexpr int kKeyImageBorder = 10;
constexpr int kColourRadius = 12;
constexpr int kColourPen = 2;
constexpr int kMusicWiden = 2;
constexpr int kTitleWidth = 520;
constexpr int kTitleHeight = 60;
constexpr int kTitleSize = 50;

// Strokes a one-pixel outline just inside r, and an empty r draws nothing. The +0.5 offsets put
// the path on pixel centres and the -1 on width and height keeps the ink within r: r =
// (10,10)-(20,20) strokes a path from 10.5 to 19.5, which inks pixels 10 through 19. The dash and
// source are set inside the DCSave scope.
void StrokeRect(HDC dc, const CRect& r, ARGB colour, bool dotted) {
    if (r.IsRectEmpty())
        return;
    DCSave save(dc);
    cairo_t* cr = dc->Cairo();
    MRender::SetSource(dc, colour);
    cairo_set_line_width(cr, 1);
    if (dotted) {
        // One pixel on, one off, aligned to whole pixels (the path runs on pixel centres).
        const double dash[] = {1.0, 1.0};
        cairo_set_dash(cr, dash, 2, 0.5);
    }
    cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
    cairo_stroke(cr);
}
}  // namespace

// Renders into cache_ under lock_, then copies cache_ to hdc outside the lock. A full render
// happens when the cache is marked invalid, either layer is missing, the surface scale changed, or
// the control moved or was resized. Otherwise only the rectangles from ChangedAreas are redrawn.
// When there are none, the cached picture is blitted unchanged.
void VekoraKeyboardCtrl::DrawControl(HDC& hdc, CRect clip) {
    if (!hdc)
        return;
    double scale = SurfaceScale(hdc);
    {
        std::lock_guard lock(lock_);
        bool full = !cacheValid_ || !cache_ || !base_ || cacheScale_ != scale ||
                    cache_->OriginX() != rect_.left || cache_->OriginY() != rect_.top ||
                    !(cacheSize_ == CSize(rect_.Width(), rect_.Height()));
        if (full) {
            RenderAll(hdc, scale);
        } else {
            std::vector<CRect> areas = ChangedAreas();
            if (!areas.empty())
                RenderAreas(areas);
        }
    }
    BlitCache(hdc, clip);
}

// Builds both layers from scratch. base_ holds what lies beneath plus RenderBase's content. cache_
// is base_ plus every key overlay, the drag frame and the focus mark. The order matters: base_
// must be complete before it is copied into cache_, and keys are drawn before the frame so the
// frame stays on top.
void VekoraKeyboardCtrl::RenderAll(HDC& target, double scale) {
    int w = rect_.Width(), h = rect_.Height();
    cache_ = CreateScaledDC(w, h, rect_.left, rect_.top, scale);
    base_ = CreateScaledDC(w, h, rect_.left, rect_.top, scale);
    cacheScale_ = scale;
    cacheSize_ = {w, h};
    cacheValid_ = 1;
    // Whatever lies beneath shows through the picture's transparent corners.
    CopySurface(base_.get(), target, rect_);
    RenderBase(base_.get());
    CopySurface(cache_.get(), base_.get(), rect_);
    // Each key's recorded look starts as the default and is then set to exactly what was drawn.
    // Partial renders compare against these entries.
    painted_.assign(items_.size(), KeyLook{});
    for (std::size_t i = 0; i < items_.size(); ++i) {
        DrawItem(cache_.get(), static_cast<int>(i));
        painted_[i] = LookOf(static_cast<int>(i));
    }
    DrawDragFrame(cache_.get());
    if (ShowsFocusMark(this))
        DrawFocusMark(cache_.get(), rect_);
    // The full render covers anything that was queued for partial redraw.
    pendingAreas_.clear();
    ++stats_.fullRenders;
}

// Redraws only the given rectangles of cache_. The clip is the union of areas. base_ is copied in
// under that clip, and then each key whose paint area meets any of the areas is drawn again.
// RenderAll must have created cache_ and base_ first.
void VekoraKeyboardCtrl::RenderAreas(const std::vector<CRect>& areas) {
    HDC dc = cache_.get();
    cairo_t* cr = dc->Cairo();
    cairo_save(cr);
    for (const CRect& a : areas)
        cairo_rectangle(cr, a.left, a.top, a.Width(), a.Height());
    cairo_clip(cr);
    // Back to the base layer under the changed areas, then every overlay that reaches them.
    cairo_surface_flush(base_->Target());
    // SOURCE replaces the clipped pixels, alpha included, so stale overlays are wiped rather than
    // blended under the base.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, base_->Target(), base_->OriginX(), base_->OriginY());
    cairo_paint(cr);
    // Back to OVER so the key overlays composite onto the restored base.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Resizes painted_ if items_ changed count since the last full render. New entries start as
    // the default KeyLook.
    painted_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        int index = static_cast<int>(i);
        CRect reach = ItemPaintArea(index);
        bool touched = false;
        for (const CRect& a : areas)
            touched = touched || reach.Intersects(a);
        if (touched)
            DrawItem(dc, index);
        // Every key's recorded look is refreshed, drawn or not. keysRepainted counts only the keys
        // whose look differs from the last record.
        KeyLook look = LookOf(index);
        if (!(painted_[i] == look)) {
            painted_[i] = look;
            ++stats_.keysRepainted;
        }
    }
    // Restoring base_ erased the frame and focus mark inside the clip, so they are drawn again
    // there.
    DrawDragFrame(dc);
    if (ShowsFocusMark(this))
        DrawFocusMark(dc, rect_);
    // Drops the clip and the operator change, so later drawing on cache_ is unclipped.
    cairo_restore(cr);
    pendingAreas_.clear();
    ++stats_.partialRenders;
}

// Paints the layer beneath the keys. During animation it draws only the shifted picture. In none
// mode it draws the picture with title_ centred in a kTitleWidth by kTitleHeight box. Otherwise it
// draws the optional background colour clipped to the control, then the picture for the three key
// modes. With no keyboardImage_ every picture step draws nothing.
void VekoraKeyboardCtrl::RenderBase(HDC base) {
    const Image* picture = keyboardImage_.get();
    auto drawPicture = [&](const CRect& at) {
        if (picture)
            MRender::DrawImage(base, picture, at, 0, 0, picture->Width(), picture->Height());
    };
    if (animating_) {
        // Only the picture, shifted: type 1 shows its bottom `offset` rows at the top (it
        // slides down into place), type 2 draws it moved down by `offset` (it slides up).
        DCSave save(base);
        cairo_rectangle(base->Cairo(), rect_.left, rect_.top, rect_.Width(), rect_.Height());
        cairo_clip(base->Cairo());
        CRect at = rect_;
        // With a height of 300 and an offset of 100, type 1 moves the picture up by 200 and type 2
        // moves it down by 100. Any other type behaves like type 2.
        at.OffsetRect(0, animateType_ == 1 ? animateOffset_ - rect_.Height() : animateOffset_);
        drawPicture(at);
        return;
    }
    if (noneMode_) {
        drawPicture(rect_);
        CPoint c = rect_.CenterPoint();
        CRect box(c.x - kTitleWidth / 2, c.y - kTitleHeight / 2, c.x + kTitleWidth / 2,
                  c.y + kTitleHeight / 2);
        MRender::DrawTextW(base, box, title_, kTitleColour, {face_, kTitleSize, fontStyle_},
                           DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    if (!bkgRect_.IsRectEmpty()) {
        CRect back = bkgRect_;
        // bkgRect_ is relative to the control, so it is moved into rect_'s coordinates before
        // clipping.
        back.OffsetRect(rect_.left, rect_.top);
        // The background colour is a COLORREF (its low byte is red), drawn opaque.
        MRender::DrawColor(base, CRect::Intersect(back, rect_),
                           ColorRefToArgb(static_cast<COLORREF>(bkgColor_), 255));
    }
    if (mode_ == kKeyMode || mode_ == kLightMode || mode_ == kMusicMode)
        drawPicture(rect_);
}

// Draws one key's overlay for the current mode. It draws nothing during animation or in none mode,
// where RenderBase shows no keys. A key is marked when hovered or checked, and outlined when it is
// current or has a tip2.
void VekoraKeyboardCtrl::DrawItem(HDC dc, int index) const {
    if (animating_ || noneMode_)
        return;
    const KEY_INFO& k = *items_[index];
    CRect r = ItemClientRect(k);
    bool marked = index == hover_ || k.checked;
    bool outlined = index == current_ || !k.tip2.empty();
    ARGB colour = ColorRefToArgb(static_cast<COLORREF>(k.color), 255);
    auto highlight = [&] {
        if (keyImage_)
            MRender::DrawImageFrame(dc, keyImage_.get(), r, 0, 0, keyImage_->Width(),
                                    keyImage_->Height(), kKeyImageBorder);
        else
            MRender::DrawColor(dc, r, kMarkGreen);
    };
    switch (mode_) {
        case kKeyMode:
            // With no keyImage_, highlight already fills kMarkGreen, so a marked key gets that
            // green twice. With a key image, the green goes over the image frame.
            if (marked) {
                highlight();
                MRender::DrawColor(dc, r, kMarkGreen);
            }
            if (outlined)
                StrokeRect(dc, r, kOutlineWhite, false);
            break;
        // The coloured rounded rectangle is drawn last, over the highlight and outline. A colour
        // of 0 gets no ring.
        case kLightMode:
            if (marked)
                highlight();
            if (outlined)
                StrokeRect(dc, r, kOutlineWhite, false);
            if (k.color != 0)
                MRender::DrawRoundRectange(dc, r.left, r.top, r.Width(), r.Height(), kColourRadius,
                                           colour, kColourPen);
            break;
        case kMusicMode:
            // The ring moves kMusicWiden out at left and top. Its width grows by kMusicWiden and
            // its height by twice that: r = (100,50)-(140,90) gives a ring at (98,48) of size
            // 42x44.
            if (k.color != 0)
                MRender::DrawRoundRectange(dc, r.left - kMusicWiden, r.top - kMusicWiden,
                                           r.Width() + kMusicWiden, r.Height() + 2 * kMusicWiden,
                                           kColourRadius, colour, kColourPen);
            break;
        default:
            break;
    }
}

// Draws the dotted frame around GetFrameRect only while dragging_.
void VekoraKeyboardCtrl::DrawDragFrame(HDC dc) const {
    if (!dragging_)
        return;
    StrokeRect(dc, GetFrameRect(), kFrameColour, true);
}

}  // namespace VKUI
