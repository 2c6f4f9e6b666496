/*
 * Registers the "MPicture" factory name and implements a picture that paints one frame of its
 * image in one of six show modes. The setters store a mode, the nine-grid borders or a custom
 * source rect and ask for a repaint. DrawControl sends painting through the control cache, whose
 * RenderControl callback reaches DrawPicture, where the mode is chosen. Without an image nothing
 * is drawn.
 */
#include "vkui/controls/MPicture.h"

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
// The factory's p1 and p2 become visible and enabled.
const ControlRegistrar kRegister(L"MPicture", [](const ControlArgs& a) -> MControl* {
    return new MPicture(a.parent, a.id, a.rect, a.p1, a.p2);
});
}  // namespace

MPicture::MPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
    frames_ = 1;
}

MPicture::~MPicture() = default;

int MPicture::SetImage(const wchar_t* path, int frames) {
    return MControlFont::SetImage(path, frames);
}

// The picture claims the mouse only when it has a tooltip; otherwise a press falls through to
// whatever lies under it.
int MPicture::OnCheckMouseResponse(unsigned, CPoint) {
    return tooltip_.empty() ? 0 : 1;
}

int MPicture::SetShowMode(int mode, int parameter) {
    // An unchanged mode and parameter skip the repaint and report 0.
    if (mode == mode_ && parameter == parameter_)
        return 0;
    mode_ = mode;
    parameter_ = parameter;
    UpdateControl(1, 0);
    return 1;
}

void MPicture::SetShowModeMID(int left, int top, int right, int bottom) {
    midLeft_ = left, midTop_ = top, midRight_ = right, midBottom_ = bottom;
    UpdateControl(1, 0);
}

void MPicture::SetCustomRect(CRect rect) {
    custom_ = rect;
    UpdateControl(1, 0);
}

void MPicture::DrawControl(HDC& hdc, CRect clip) {
    if (image_)
        DrawThroughCache(hdc, clip);
}

void MPicture::RenderControl(HDC& hdc, CRect rect) {
    DrawPicture(hdc, rect);
}

void MPicture::DrawPicture(HDC& hdc, const CRect& rect) const {
    if (!image_ || imageWidth_ <= 0 || imageHeight_ <= 0)
        return;
    const Image* img = image_.get();
    int w = imageWidth_, h = imageHeight_;
    switch (mode_) {
        case ShowNormal: {
            // Example: a 100-pixel-wide control with a 40-pixel image and hAlign_ 1 puts the image
            // at left + 30.
            int x = hAlign_ == 0   ? rect.left
                    : hAlign_ == 2 ? rect.right - w
                                   : rect.left + (rect.Width() - w) / 2;
            int y = vAlign_ == 8 ? rect.bottom - h : rect.top + (rect.Height() - h) / 2;
            MRender::DrawImage(hdc, img, CRect(x, y, x + w, y + h), 0, 0, w, h);
            break;
        }
        case ShowRepeat:
            // Each row is h pixels tall and stretched to the control's full width; the last row
            // may run past the bottom.
            for (int y = rect.top; y < rect.bottom; y += h)
                MRender::DrawImage(hdc, img, CRect(rect.left, y, rect.right, y + h), 0, 0, w, h);
            break;
        case ShowStretch:
            MRender::DrawImage(hdc, img, rect, 0, 0, w, h);
            break;
        case ShowFrame:
            MRender::DrawImageFrame(hdc, img, rect, 0, 0, w, h, parameter_);
            break;
        case ShowFrameMID:
            MRender::DrawImageFrameMID(hdc, img, rect, 0, 0, w, h, midLeft_, midTop_, midRight_,
                                       midBottom_);
            break;
        case ShowCustom:
            // An empty custom rect draws nothing, as does any unknown mode below.
            if (!custom_.IsRectEmpty())
                MRender::DrawImage(hdc, img, rect, custom_.left, custom_.top, custom_.Width(),
                                   custom_.Height());
            break;
        default:
            break;
    }
}

}  // namespace VKUI
