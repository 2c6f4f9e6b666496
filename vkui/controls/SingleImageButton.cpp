/*
 * Draws a one-frame picture for every button state. Pressed shifts it by a pixel and darkens it,
 * hover lightens it, and disabled draws it at 0.45 opacity. Without a picture, the shared fallback
 * button is drawn. SetImage forces one frame.
 */
#include "vkui/controls/SingleImageButton.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"SingleImageButton", [](const ControlArgs& a) -> MControl* {
    return new SingleImageButton(a.parent, a.id, a.rect, a.title, a.p1, 1);
});
}  // namespace

SingleImageButton::SingleImageButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                                     int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {
    // One frame is set from the start, before any picture is loaded.
    frames_ = 1;
}

// The picture is one frame whatever the caller says.
int SingleImageButton::SetImage(const wchar_t* path, int) {
    return MButton::SetImage(path, 1);
}

void SingleImageButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    // The fallback is also used when the picture has no width.
    if (!image_ || imageWidth_ <= 0) {
        DrawFallbackButton(hdc, rect, state);
        return;
    }
    CRect at = rect;
    if (state == 2)
        at.OffsetRect(1, 1);
    MRender::DrawImage(hdc, image_.get(), at, 0, 0, imageWidth_, imageHeight_,
                       state == 3 ? 0.45 : 1.0);
    // Hover overlays translucent white (0x30FFFFFF), and pressed overlays translucent black
    // (0x24000000), on the shifted picture.
    if (state == 1)
        TintImage(hdc, image_.get(), at, 0, 0, imageWidth_, imageHeight_, 0x30FFFFFF);
    else if (state == 2)
        TintImage(hdc, image_.get(), at, 0, 0, imageWidth_, imageHeight_, 0x24000000);
}

}  // namespace VKUI
