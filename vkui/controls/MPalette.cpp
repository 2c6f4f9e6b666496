/*
 * Draws an HSL colour picker: a hue-by-lightness field with a one-pixel-wide saturation strip
 * beside it. A triangle marker sits to the strip's right. Both pictures are cached images built by
 * Paint. They are rebuilt in RenderControl only when the inputs they were built from change. Mouse
 * and key handlers change hue_, saturation_ and lightness_ through SelectInField, SelectInBar or
 * the Page keys. Report then sends the colour, and notified_ holds the last value reported so that
 * repeated reports stay silent.
 */
#include "vkui/controls/MPalette.h"

#include <cairo.h>

#include <algorithm>
#include <cwchar>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/HslColor.h"
#include "vkui/controls/PaletteThumb.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
MControl* CreateMPalette(const ControlArgs& a) {
    return new MPalette(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"MPalette", &CreateMPalette);

// With the header's 150-pixel bar default, field and bar start the same height. The 38-pixel gap
// on the field's right holds the bar (right-32 to right-16) and the marker drawn past the bar's
// right edge.
constexpr int kFieldHeight = 150;
constexpr int kFieldGap = 38;
constexpr int kBarOffset = 32;
constexpr int kBarWidth = 16;
constexpr int kKeyStep = 2;
constexpr int kPageStep = 10;

// Fills an image pixel by pixel from a function of (x, y).
template <typename F>
std::unique_ptr<Image> Paint(int w, int h, F colourAt) {
    // The image is at least 1x1 so a collapsed rect still yields a valid surface. The loops use
    // the real w and h, so they write nothing in that case.
    auto image = Image::Create(std::max(1, w), std::max(1, h));
    cairo_surface_t* s = image->Surface();
    // Flush before writing straight into the pixel memory, and mark it dirty afterwards, so cairo
    // neither overwrites nor ignores the direct writes.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        // Rows are addressed through the stride, which can exceed w * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            COLORREF c = colourAt(x, y);
            // Every pixel is fully opaque; the COLORREF channels are repacked into cairo's 32-bit
            // xRGB order.
            row[x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    cairo_surface_mark_dirty(s);
    return image;
}
}  // namespace

MPalette::MPalette(MObject* parent, unsigned id, CRect rect, int visible)
    : MControlFont(parent, id, rect, L"", visible, 1, 1) {
    tabStop_ = 1;
    // Starting notified_ at the default colour means the first Report fires only once the colour
    // has actually changed.
    notified_ = GetSelectColor();
    PlaceThumb();
}

MPalette::~MPalette() = default;

CRect MPalette::GetFieldRect() const {
    return {rect_.left, rect_.top, rect_.right - kFieldGap, rect_.top + kFieldHeight};
}

CRect MPalette::GetBarRect() const {
    return {rect_.right - kBarOffset, rect_.top, rect_.right - kBarOffset + kBarWidth,
            rect_.top + barHeight_};
}

void MPalette::SetControlRect(CRect rect) {
    MControlFont::SetControlRect(rect);
    // The field image is dropped because its size follows the rect. The bar image depends only on
    // barHeight_, so it is kept.
    field_.reset();
    // The thumb is placed again from the stored hue and lightness so it keeps its relative
    // position in the resized field.
    PlaceThumb();
}

void MPalette::SetPalletHeight(int height) {
    // Heights below 1 become 1, so the bar and the saturation mapping never divide by zero.
    barHeight_ = std::max(1, height);
    bar_.reset();
    UpdateControl(1, 0);
}

bool MPalette::SetThumbImage(const wchar_t* path) {
    if (!manager_ || !path)
        return false;
    ImgResInfo* info = manager_->AddImgResInfo(path, 4);
    if (!info)
        return false;
    // The image is shared with the paint manager's resource entry. Frame size, not sheet size,
    // decides how the thumb is cut and centred.
    thumbImage_ = info->image;
    thumbWidth_ = info->frameWidth;
    thumbHeight_ = info->frameHeight;
    UpdateControl(1, 0);
    return true;
}

COLORREF MPalette::GetSelectColor() const {
    return HslToRgb(hue_, saturation_, lightness_);
}

void MPalette::PlaceThumb() {
    CRect f = GetFieldRect();
    // Inverse of SelectInField. With field width 200, hue 180 gives x = left + 100. With height
    // 150, lightness 120 gives (120 - 20) * 150 / 180 = 83, so y = top + 83.
    int x = f.left + f.Width() * hue_ / 360;
    // Clamping to f.top keeps a colour with lightness below 20 (possible after SetSelectColor)
    // from putting the thumb above the field.
    int y = std::max(f.top, f.top + (lightness_ - 20) * f.Height() / 180);
    thumb_ = {x, y};
}

void MPalette::SetSelectColor(COLORREF colour) {
    // The thumb is repositioned, but no notification is sent. notified_ takes the new colour so a
    // later Report stays silent unless something changes again.
    ColourToPickerHsl(colour, hue_, saturation_, lightness_);
    notified_ = GetSelectColor();
    PlaceThumb();
    UpdateControl(1, 0);
}

void MPalette::SelectInField(CPoint pt) {
    CRect f = GetFieldRect();
    // Points past any edge are pulled onto it, so dragging outside still tracks the nearest field
    // position.
    int x = std::clamp(pt.x, f.left, f.right), y = std::clamp(pt.y, f.top, f.bottom);
    // Example: field width 200 and x = left + 100 gives hue 100 * 360 / 200 = 180; y = top + 75
    // with height 150 gives lightness 75 * 180 / 150 + 20 = 110.
    hue_ = std::clamp((x - f.left) * 360 / std::max(1, f.Width()), 0, 360);
    lightness_ = std::clamp((y - f.top) * 180 / std::max(1, f.Height()) + 20, 20, 200);
    // The thumb takes the clamped pointer position itself rather than a position recomputed from
    // the rounded hue and lightness, so it follows the mouse exactly.
    thumb_ = {x, y};
    // No notification here; each caller decides when to Report.
    UpdateControl(1, 0);
}

void MPalette::SelectInBar(CPoint pt) {
    CRect b = GetBarRect();
    // The point is not clamped first: with bar height 150, y = top + 75 gives 100; a point above
    // the bar gives a negative value, which the clamp turns into 0.
    int s = (pt.y - b.top) * 200 / std::max(1, b.Height());
    // Values of 199 and above snap to 200 so the bottom of the bar reaches full saturation,
    // matching the rows RebuildBar paints.
    saturation_ = s >= 199 ? 200 : std::clamp(s, 0, 200);
    UpdateControl(1, 0);
}

void MPalette::Report() {
    COLORREF c = GetSelectColor();
    if (c == notified_)
        return;
    notified_ = c;
    // The colour goes in lParam; wParam is 0.
    SendMessageW(kNotifyColour, 0, static_cast<long>(c));
}

int MPalette::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    CRect bar = GetBarRect();
    // Widening the hit box to the control's right edge lets presses on the marker triangle drag
    // saturation too.
    bar.right = rect_.right;  // the marker beside the bar belongs to it
    if (GetFieldRect().PtInRect(pt)) {
        drag_ = Drag::Field;
        SelectInField(pt);
    } else if (bar.PtInRect(pt)) {
        drag_ = Drag::Bar;
        SelectInBar(pt);
    } else {
        // A press inside the control but in neither area is consumed without changing anything.
        return 1;
    }
    Report();
    return 1;
}

int MPalette::OnControlMouseMove(unsigned flags, CPoint pt) {
    if (!enabled_ || !(flags & MK_LBUTTON) || drag_ == Drag::None)
        return rect_.PtInRect(pt) ? 1 : 0;
    if (drag_ == Drag::Field) {
        // Field drags change the colour silently; the release reports it once.
        SelectInField(pt);
    } else {
        SelectInBar(pt);
        // Bar drags send the code with no colour on every move; notified_ is left alone until the
        // release.
        SendMessageW(kNotifyColour, 0, 0);
    }
    return 1;
}

int MPalette::OnControlLButtonUp(unsigned, CPoint pt) {
    Drag was = drag_;
    // The drag state is cleared before the enabled check so that a control disabled mid-drag does
    // not stay in drag mode.
    drag_ = Drag::None;
    if (!enabled_)
        return 0;
    // A drag in the field reports its final colour once, at the release.
    if (was == Drag::Field)
        Report();
    else if (was == Drag::Bar)
        notified_ = GetSelectColor();
    return rect_.PtInRect(pt) ? 1 : 0;
}

int MPalette::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (!enabled_ || !IsFocusControl() || modifiers != 0)
        return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    // Arrow keys start from the thumb's pixel position; SelectInField then clamps the moved point
    // into the field and derives hue and lightness from it.
    CPoint p = thumb_;
    switch (vk) {
        case VK_LEFT:
            p.x -= kKeyStep;
            break;
        case VK_RIGHT:
            p.x += kKeyStep;
            break;
        case VK_UP:
            p.y -= kKeyStep;
            break;
        case VK_DOWN:
            p.y += kKeyStep;
            break;
        case VK_PRIOR:
        case VK_NEXT:
            // Page Up lowers saturation (the marker moves up) and Page Down raises it, ten units
            // at a time within 0..200.
            saturation_ =
                std::clamp(saturation_ + (vk == VK_PRIOR ? -kPageStep : kPageStep), 0, 200);
            UpdateControl(1, 0);
            Report();
            return 1;
        default:
            return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    }
    SelectInField(p);
    Report();
    return 1;
}

int MPalette::SetControlFocus(int focus) {
    // A repaint happens only when the focus state really flips, because the focus mark depends on
    // it.
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

void MPalette::Inspect(InspectState& out) const {
    COLORREF c = GetSelectColor();
    wchar_t text[8];
    // "#RRGGBB" is seven characters plus the terminator, which exactly fills the 8-element buffer.
    std::swprintf(text, 8, L"#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    out.text = text;
}

void MPalette::RebuildField() {
    CRect f = GetFieldRect();
    int w = std::max(1, f.Width()), h = std::max(1, f.Height());
    // Saturation is copied so the lambda paints with the value the cache is tagged with in
    // fieldSaturation_.
    int s = saturation_;
    field_ = Paint(w, h, [&](int x, int y) {
        // Same mapping as SelectInField. Column w/2 is hue 180; the lightness is capped at 200 in
        // case y * 180 / h rounds past the last row.
        return HslToRgb(x * 360 / w, s, std::min(200, y * 180 / h + 20));
    });
    fieldSaturation_ = saturation_;
}

void MPalette::RebuildBar() {
    int h = std::max(1, barHeight_), hue = hue_, light = lightness_;
    // One pixel wide; RenderControl stretches it across the bar's 16-pixel width.
    bar_ = Paint(1, h, [&](int, int y) {
        int s = y * 200 / h;
        // The same 199-to-200 snap as SelectInBar, so a drag to the bottom shows the colour it
        // selects.
        return HslToRgb(hue, s >= 199 ? 200 : s, light);
    });
    barHue_ = hue_;
    barLightness_ = lightness_;
}

void MPalette::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MPalette::RenderControl(HDC& hdc, CRect) {
    CRect f = GetFieldRect(), b = GetBarRect();
    // The field cache depends only on saturation and the field width; the bar cache depends on hue
    // and lightness. Each is rebuilt lazily when its inputs differ from those it was built with.
    if (!field_ || fieldSaturation_ != saturation_ || field_->Width() != f.Width())
        RebuildField();
    if (!bar_ || barHue_ != hue_ || barLightness_ != lightness_)
        RebuildBar();
    MRender::DrawImage(hdc, field_.get(), f, 0, 0, field_->Width(), field_->Height());
    MRender::DrawImage(hdc, bar_.get(), b, 0, 0, 1, bar_->Height());
    // The bar's marker: a small triangle to its right, pointing at the saturation.
    int y = b.top + saturation_ * b.Height() / 200;
    {
        // The saved state is restored at the end of this block, so the marker's path and source do
        // not affect the later thumb and focus drawing.
        DCSave save(hdc);
        cairo_t* cr = hdc->Cairo();
        cairo_move_to(cr, b.right + 1, y);
        cairo_line_to(cr, b.right + 8, y - 5);
        cairo_line_to(cr, b.right + 8, y + 5);
        cairo_close_path(cr);
        MRender::SetSource(hdc, enabled_ ? 0xFE505050 : 0xFEB4B4B4);
        cairo_fill(cr);
    }
    if (thumbImage_ && thumbWidth_ > 0) {
        // The frame index is 3 when disabled, 2 while dragging in the field, and 0 otherwise; the
        // source x is frame * thumbWidth_.
        int frame = !enabled_ ? 3 : drag_ == Drag::Field ? 2 : 0;
        MRender::DrawImage(hdc, thumbImage_.get(),
                           CRect(thumb_.x - thumbWidth_ / 2, thumb_.y - thumbHeight_ / 2,
                                 thumb_.x - thumbWidth_ / 2 + thumbWidth_,
                                 thumb_.y - thumbHeight_ / 2 + thumbHeight_),
                           frame * thumbWidth_, 0, thumbWidth_, thumbHeight_);
    } else {
        // Without a thumb picture, the stock thumb is drawn with its corner 4 pixels up and left
        // of the thumb point.
        DrawPaletteThumb(hdc, thumb_.x - 4, thumb_.y - 4);
    }
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect_);
}

}  // namespace VKUI
