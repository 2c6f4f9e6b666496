/*
 * Implements a colour strip that renders an offscreen picture pixel by pixel from the virtual
 * BarPixel and stretches its BarSource part over the control. Mouse and keys move thumb_, which is
 * relative to the control's top-left. Pick then reads the colour from the stored picture at that
 * point, stores it in selected_ and notifies the parent. Whenever hue_, saturation_ or lightness_
 * change, UpdateBarData has to run before the next pick; SetSelectColor and InitControl do this.
 * Subclasses change only the size, visible source, pixel function and key axis.
 */
#include "vkui/controls/MPaletteBar2.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/HslColor.h"
#include "vkui/controls/PaletteThumb.h"
#include "vkui/controls/ScaledSurface.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"

namespace VKUI {

namespace {
MControl* CreateMPaletteBar2(const ControlArgs& a) {
    return new MPaletteBar2(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"MPaletteBar2", &CreateMPaletteBar2);
constexpr int kKeyStep = 2;
}  // namespace

MPaletteBar2::MPaletteBar2(MObject* parent, unsigned id, CRect rect, int visible)
    : MControlFont(parent, id, rect, L"", visible, 1, 1),
      selected_(HslToRgb(hue_, saturation_, lightness_)) {
    tabStop_ = 1;
}

MPaletteBar2::~MPaletteBar2() = default;

void MPaletteBar2::InitControl(PaintManager* manager) {
    MControlFont::InitControl(manager);
    // The picture is built once the control has its manager.
    UpdateBarData();
}

COLORREF MPaletteBar2::BarColor(int hue360, int saturation200, int lightness200) {
    COLORREF c = HslToRgb(hue360, saturation200, lightness200);
    // Black is nudged to 0x000001 so a picked colour is never 0.
    return c == 0 ? 0x000001 : c;
}

COLORREF MPaletteBar2::BarPixel(int column, int) const {
    // Column 0 is lightness 200 and column 199 is lightness 1; columns from 199 on (up to 399) all
    // clamp to that same last lightness.
    return BarColor(hue_, saturation_, 200 - std::min(column, 199));
}

bool MPaletteBar2::IsAxisKey(unsigned vk, int& dx, int& dy) const {
    // Only Left and Right yield a step; any other key returns false and is passed to the base
    // handler.
    dx = vk == VK_LEFT ? -kKeyStep : vk == VK_RIGHT ? kKeyStep : 0;
    dy = 0;
    return dx != 0;
}

void MPaletteBar2::UpdateBarData() {
    CSize size = BarSize();
    // The image is reallocated only when BarSize changes; otherwise it is overwritten in place.
    if (!bar_ || bar_->Width() != size.cx || bar_->Height() != size.cy)
        bar_ = Image::Create(size.cx, size.cy);
    cairo_surface_t* s = bar_->Surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < size.cy; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        // Rows that repeat the one above are copied rather than computed again.
        if (y > 0 && BarPixel(0, y) == BarPixel(0, y - 1) &&
            BarPixel(size.cx - 1, y) == BarPixel(size.cx - 1, y - 1)) {
            std::memcpy(row, data + (y - 1) * stride, size.cx * 4);
            continue;
        }
        for (int x = 0; x < size.cx; ++x) {
            COLORREF c = BarPixel(x, y);
            row[x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    cairo_surface_mark_dirty(s);
}

COLORREF MPaletteBar2::ColourAt(CPoint relative) {
    if (!bar_)
        UpdateBarData();
    CRect src = BarSource();
    int w = std::max(1, rect_.Width()), h = std::max(1, rect_.Height());
    // The point is scaled from the control's size into the source rect. Example: control width 80,
    // source width 160, x = 40 gives column 80, which holds lightness 120. The clamp keeps points
    // on or past the edges inside the picture.
    int x = src.left + std::clamp(relative.x * src.Width() / w, 0, src.Width() - 1);
    int y = src.top + std::clamp(relative.y * src.Height() / h, 0, src.Height() - 1);
    std::uint32_t p = ReadSurfacePixel(bar_->Surface(), x, y);
    // The channels are unpacked from the xRGB layout written by UpdateBarData.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void MPaletteBar2::SetSelectColor(COLORREF colour) {
    ColourToPickerHsl(colour, hue_, saturation_, lightness_);
    // selected_ keeps the given colour exactly, not the colour at the reset thumb.
    selected_ = colour;
    thumb_ = CPoint(0, 0);
    UpdateBarData();
    UpdateControl(1, 0);
}

void MPaletteBar2::Pick() {
    // The colour comes from the stored picture, so it is the bar's rounded colour at the thumb,
    // with black already shifted to 0x000001.
    selected_ = ColourAt(thumb_);
    UpdateControl(1, 0);
    SendMessageW(kNotifyPicked, 0, 0);
}

int MPaletteBar2::OnControlMouseMove(unsigned flags, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    // Moves outside the control or without the left button only report whether the pointer is
    // inside.
    if (!enabled_ || !(flags & MK_LBUTTON) || !inside)
        return inside ? 1 : 0;
    thumb_ = CPoint(pt.x - rect_.left, pt.y - rect_.top);
    // Dragging notifies without picking; selected_ changes only at the release.
    SendMessageW(kNotifyDrag, 0, 0);
    UpdateControl(1, 0);
    return 1;
}

int MPaletteBar2::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    thumb_ = CPoint(pt.x - rect_.left, pt.y - rect_.top);
    // A press only moves the thumb; nothing is sent.
    UpdateControl(1, 0);
    return 1;
}

int MPaletteBar2::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    thumb_ = CPoint(pt.x - rect_.left, pt.y - rect_.top);
    Pick();
    return 1;
}

int MPaletteBar2::OnControlScroll(int, unsigned, CPoint pt) {
    // Wheel events over the bar are consumed without any effect.
    return rect_.PtInRect(pt) ? 1 : 0;
}

int MPaletteBar2::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    int dx = 0, dy = 0;
    if (!enabled_ || !IsFocusControl() || modifiers != 0 || !IsAxisKey(vk, dx, dy))
        return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    // The thumb stays within 0..width-1 and 0..height-1 of the control; a zero-size control pins
    // it at 0.
    thumb_.x = std::clamp(thumb_.x + dx, 0, std::max(0, rect_.Width() - 1));
    thumb_.y = std::clamp(thumb_.y + dy, 0, std::max(0, rect_.Height() - 1));
    Pick();
    return 1;
}

int MPaletteBar2::SetControlFocus(int focus) {
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

void MPaletteBar2::Inspect(InspectState& out) const {
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", GetRValue(selected_), GetGValue(selected_),
                  GetBValue(selected_));
    out.text = text;
}

void MPaletteBar2::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MPaletteBar2::RenderControl(HDC& hdc, CRect rect) {
    if (!bar_)
        UpdateBarData();
    CRect src = BarSource();
    // rect is the destination, so the visible source part of the picture is scaled to whatever
    // area the cache renders into.
    MRender::DrawImage(hdc, bar_.get(), rect, src.left, src.top, src.Width(), src.Height());
    // The thumb is centred on the thumb point.
    DrawPaletteThumb(hdc, rect.left + thumb_.x - 4, rect.top + thumb_.y - 4);
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

}  // namespace VKUI
