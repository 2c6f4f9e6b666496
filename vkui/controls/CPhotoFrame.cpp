/*
 * Draws a picture inside a rounded, framed box with background fill and padding. The Set* methods
 * clamp negatives and repaint. GetPictureRect computes the aspect-preserving, centred picture
 * rectangle. RenderControl paints the background, then that picture, then the frame on top.
 */
#include "vkui/controls/CPhotoFrame.h"

#include <algorithm>

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CPhotoFrame", [](const ControlArgs& a) -> MControl* {
    return new CPhotoFrame(a.parent, a.id, a.rect, a.p1, a.p2);
});
}  // namespace

CPhotoFrame::CPhotoFrame(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPicture(parent, id, rect, visible, enabled) {}

void CPhotoFrame::SetFrame(ARGB colour, int width, int radius) {
    frameColour_ = colour;
    // Negative widths and radii are clamped to 0; width 0 later suppresses the frame.
    frameWidth_ = std::max(0, width);
    radius_ = std::max(0, radius);
    UpdateControl(1, 0);
}

void CPhotoFrame::SetBackColor(ARGB colour) {
    back_ = colour;
    UpdateControl(1, 0);
}

void CPhotoFrame::SetPadding(int padding) {
    padding_ = std::max(0, padding);
    UpdateControl(1, 0);
}

void CPhotoFrame::SetFill(int on) {
    fill_ = on ? 1 : 0;
    UpdateControl(1, 0);
}

CRect CPhotoFrame::GetPictureRect() const {
    if (!image_ || imageWidth_ <= 0 || imageHeight_ <= 0)
        return {};
    CRect inner = rect_;
    // The picture area loses the frame width plus the padding on every side.
    inner.DeflateRect(frameWidth_ + padding_, frameWidth_ + padding_);
    if (inner.IsRectEmpty())
        return {};
    // Uses the smaller axis ratio so the whole picture fits; inner 100x80 and image 200x100 give
    // min(0.5, 0.8) = 0.5, so the picture is 100x50 at y offset 15.
    double scale = std::min(static_cast<double>(inner.Width()) / imageWidth_,
                            static_cast<double>(inner.Height()) / imageHeight_);
    if (!fill_)
        scale = std::min(scale, 1.0);
    // At least 1 px per side, so a very tall or wide picture never collapses to an empty
    // rectangle.
    int w = std::max(1, static_cast<int>(imageWidth_ * scale));
    int h = std::max(1, static_cast<int>(imageHeight_ * scale));
    int x = inner.left + (inner.Width() - w) / 2, y = inner.top + (inner.Height() - h) / 2;
    return {x, y, x + w, y + h};
}

// The frame shows even without a picture.
void CPhotoFrame::DrawControl(HDC& hdc, CRect clip) {
    // DrawThroughCache is called whether or not a picture is set.
    DrawThroughCache(hdc, clip);
}

void CPhotoFrame::RenderControl(HDC& hdc, CRect rect) {
    MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), radius_,
                               back_, 1, true);
    if (CRect at = GetPictureRect(); !at.IsRectEmpty())
        MRender::DrawImage(hdc, image_.get(), at, 0, 0, imageWidth_, imageHeight_);
    // The frame is drawn last so it covers the picture's edge where they meet.
    if (frameWidth_ > 0)
        MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), radius_,
                                   frameColour_, frameWidth_);
}

}  // namespace VKUI
