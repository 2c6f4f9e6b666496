#include "vkui/controls/CirclePalette.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/HslColor.h"
#include "vkui/controls/PaletteThumb.h"
#include "vkui/controls/ScaledSurface.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"

namespace VKUI {

namespace {
MControl* CreateCirclePalette(const ControlArgs& a) {
    return new CirclePalette(a.parent, a.id, a.rect, a.p1, 1);
}
const ControlRegistrar kRegistrar(L"CirclePalette", &CreateCirclePalette);

// Drag moves of 5 pixels or less on both axes are ignored.
constexpr int kDragStep = 5;
// A release more than 10 pixels from the last thumb point on either axis always notifies.
constexpr int kReleaseSlack = 10;
constexpr int kKeyStep = 2;

// A hue/saturation wheel at lightness 0.5: hue by angle (red to the right, counter-clockwise),
// saturation from the centre out.
std::unique_ptr<Image> DrawStandInWheel(int w, int h) {
    auto image = Image::Create(std::max(1, w), std::max(1, h));
    cairo_surface_t* s = image->Surface();
    // Flushes before writing pixels directly and marks the surface dirty after, so cairo sees the
    // new contents.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    double cx = w / 2.0, cy = h / 2.0, radius = std::min(w, h) / 2.0 - 1;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
            // Coverage smooths the rim: a pixel centre exactly on the radius gets 0.5, and one a
            // pixel further in gets 1.
            double cover = std::clamp(radius + 0.5 - r, 0.0, 1.0);
            if (cover <= 0) {
                row[x] = 0;
                continue;
            }
            // Screen y grows downward, so -dy makes angles count counter-clockwise. A pixel
            // straight above the centre gives pi/2, which is hue 0.25. Negative angles are wrapped
            // into [0, 1).
            double hue = std::atan2(-dy, dx) / (2 * M_PI);
            COLORREF c = HslToRgb(hue < 0 ? hue + 1 : hue, std::min(1.0, r / radius), 0.5);
            unsigned a = static_cast<unsigned>(cover * 255);
            // Cairo image surfaces hold premultiplied colour: a channel of 200 at alpha 128 is
            // stored as 100.
            auto pre = [a](unsigned v) { return v * a / 255; };
            row[x] = (a << 24) | (pre(GetRValue(c)) << 16) | (pre(GetGValue(c)) << 8) |
                     pre(GetBValue(c));
        }
    }
    cairo_surface_mark_dirty(s);
    return image;
}
}  // namespace

CirclePalette::CirclePalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
    tabStop_ = 1;
    // Starts the thumb as a 10x10 box 120 pixels right of and 30 pixels below the corner;
    // SetControlRect resets it the same way.
    thumb_ = CRect(rect.left + 120, rect.top + 30, rect.left + 130, rect.top + 40);
}

CirclePalette::~CirclePalette() = default;

void CirclePalette::SetControlRect(CRect rect) {
    MControlFont::SetControlRect(rect);
    thumb_ = CRect(rect.left + 120, rect.top + 30, rect.left + 130, rect.top + 40);
    standIn_.reset();
}

int CirclePalette::GetDistanse(CPoint a, CPoint b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

bool CirclePalette::Accepts(CPoint pt) const {
    return GetDistanse(pt, rect_.CenterPoint()) <= kRadius;
}

CPoint CirclePalette::DragTarget(CPoint pt) const {
    if (Accepts(pt))
        return pt;
    // Past the rim the thumb follows the pointer's direction along the rim.
    CPoint c = rect_.CenterPoint();
    double dx = pt.x - c.x, dy = pt.y - c.y, d = std::hypot(dx, dy);
    if (d <= 0)
        return c;
    // Scales the offset onto the rim. With the centre at (100,100) and the pointer at (300,100), d
    // = 200 and the thumb goes to (176,100).
    return {c.x + static_cast<int>(dx * kRadius / d), c.y + static_cast<int>(dy * kRadius / d)};
}

const Image* CirclePalette::SourceImage() {
    if (image_)
        return image_.get();
    // Drawn at the resolution it was last shown at, so it stays sharp on a HiDPI screen.
    int w = static_cast<int>(std::ceil(rect_.Width() * standInScale_));
    int h = static_cast<int>(std::ceil(rect_.Height() * standInScale_));
    // Rebuilt only when the wanted pixel size differs. standInScale_ comes from the last
    // RenderControl, so it is still 1.0 before the first paint.
    if (!standIn_ || standIn_->Width() != w || standIn_->Height() != h)
        standIn_ = DrawStandInWheel(w, h);
    return standIn_.get();
}

bool CirclePalette::Sample(CPoint pt, COLORREF& out) {
    const Image* image = SourceImage();
    if (!image || rect_.IsRectEmpty())
        return false;
    // The picture (its first frame) is stretched over the control.
    int iw = image == image_.get() && imageWidth_ > 0 ? imageWidth_ : image->Width();
    int ih = image == image_.get() && imageHeight_ > 0 ? imageHeight_ : image->Height();
    // Example: a control 200 wide, a frame 400 wide and a pointer 50 pixels in give x = 50 * 400 /
    // 200 = 100. The clamp keeps points on the far edge inside the picture.
    int x = std::clamp((pt.x - rect_.left) * iw / rect_.Width(), 0, iw - 1);
    int y = std::clamp((pt.y - rect_.top) * ih / rect_.Height(), 0, ih - 1);
    std::uint32_t p = ReadLogicalPixel(image->Surface(), x, y);
    // A transparent pixel leaves the caller's colour untouched, so the thumb can move without
    // changing selected_.
    if ((p >> 24) == 0)
        return false;
    out = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    return true;
}

int CirclePalette::MoveThumbPos(int x, int y) {
    if (!Accepts({x, y}))
        return 0;
    // lastThumb_ updates even when the box does not change, so drag steps are measured from the
    // last accepted point.
    lastThumb_ = {x, y};
    // Centres a 10-pixel square box on the point.
    CRect r(x - 5, y - 5, x + 5, y + 5);
    if (r == thumb_)
        return 0;
    thumb_ = r;
    COLORREF c;
    if (Sample({x, y}, c))
        selected_ = c;
    UpdateControl(1, 0);
    // A hook for subclasses, reached only when the thumb actually moved.
    ThumbMoved();
    return 1;
}

void CirclePalette::SetSelectColor(COLORREF colour) {
    selected_ = colour;
    // Also counts as notified, so a later release without a colour change sends nothing.
    notified_ = colour;
    UpdateControl(1, 0);
}

void CirclePalette::Notify() {
    notified_ = selected_;
    SendMessageW(kNotifyColour, 0, static_cast<long>(selected_));
}

int CirclePalette::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    press_ = 2;
    // Only a drag that starts on the wheel follows the pointer along the rim.
    fromInside_ = Accepts(pt);
    MoveThumbPos(pt.x, pt.y);
    Notify();
    return 1;
}

int CirclePalette::OnControlMouseMove(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    if (press_ == 2) {
        // Example: with the last thumb point at (100,100), a pointer at (104,103) is ignored and
        // one at (106,100) moves the thumb.
        if (std::abs(pt.x - lastThumb_.x) <= kDragStep &&
            std::abs(pt.y - lastThumb_.y) <= kDragStep)
            return 1;
        // A drag that began off the wheel is moved only by points inside it.
        CPoint to = fromInside_ ? DragTarget(pt) : pt;
        MoveThumbPos(to.x, to.y);
        return 1;
    }
    // When not dragging, press_ only records whether the pointer is over the thumb.
    press_ = thumb_.PtInRect(pt) ? 1 : 0;
    return rect_.PtInRect(pt) ? 1 : 0;
}

int CirclePalette::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    bool dragging = press_ == 2;
    if (dragging) {
        // The thumb ends where the button was released, not up to 5 pixels behind it.
        CPoint to = fromInside_ ? DragTarget(pt) : pt;
        MoveThumbPos(to.x, to.y);
    }
    press_ = thumb_.PtInRect(pt) ? 1 : 0;
    // This is measured after the final move, so far is true only when the thumb could not reach
    // the release point, for example past the rim or outside the wheel.
    bool far = std::abs(pt.x - lastThumb_.x) > kReleaseSlack ||
               std::abs(pt.y - lastThumb_.y) > kReleaseSlack;
    if (dragging && (far || selected_ != notified_))
        Notify();
    return rect_.PtInRect(pt) ? 1 : 0;
}

int CirclePalette::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (!enabled_ || !IsFocusControl() || modifiers != 0 ||
        (vk != VK_LEFT && vk != VK_RIGHT && vk != VK_UP && vk != VK_DOWN))
        return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    CPoint c = thumb_.CenterPoint();
    // Each key moves one axis; VK_UP moves the centre 2 pixels up.
    c.x += vk == VK_LEFT ? -kKeyStep : vk == VK_RIGHT ? kKeyStep : 0;
    c.y += vk == VK_UP ? -kKeyStep : vk == VK_DOWN ? kKeyStep : 0;
    // DragTarget pulls a step past the rim back onto it.
    c = DragTarget(c);
    if (MoveThumbPos(c.x, c.y) && selected_ != notified_)
        Notify();
    return 1;
}

int CirclePalette::SetControlFocus(int focus) {
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

void CirclePalette::Inspect(InspectState& out) const {
    // The "#RRGGBB" form is 7 characters plus the terminator, which fits the 8-character buffer.
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", GetRValue(selected_), GetGValue(selected_),
                  GetBValue(selected_));
    out.text = text;
}

void CirclePalette::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void CirclePalette::RenderControl(HDC& hdc, CRect rect) {
    standInScale_ = SurfaceScale(hdc);
    if (const Image* wheel = SourceImage()) {
        int iw = wheel == image_.get() && imageWidth_ > 0 ? imageWidth_ : wheel->Width();
        int ih = wheel == image_.get() && imageHeight_ > 0 ? imageHeight_ : wheel->Height();
        // The source rectangle (0, 0, iw, ih) is the first frame, stretched over the whole rect.
        MRender::DrawImage(hdc, wheel, rect, 0, 0, iw, ih);
    }
    // The thumb is drawn from the top-left corner of its box.
    DrawPaletteThumb(hdc, thumb_.left, thumb_.top);
    if (ShowsFocusMark(this))
        DrawFocusMark(hdc, rect);
}

}  // namespace VKUI
