/*
 * Stretches one frame of a horizontal state strip over the whole button. StateFrame maps the
 * button state to a frame index, and the source x is that index times the frame width. Without a
 * usable picture it falls back to the shared drawn button look.
 */
#include "vkui/controls/CImageButton.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CImageButton", [](const ControlArgs& a) -> MControl* {
    return new CImageButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
}  // namespace

CImageButton::CImageButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                           int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

void CImageButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    // A missing picture or a zero frame width would give an empty source rectangle, so the drawn
    // fallback is used instead.
    if (!image_ || imageWidth_ <= 0) {
        DrawFallbackButton(hdc, rect, state);
        return;
    }
    int frame = StateFrame(state, frames_);
    // Frame k starts at k * imageWidth_ in the strip; frame 2 of 20 px frames is read from x 40.
    MRender::DrawImage(hdc, image_.get(), rect, frame * imageWidth_, 0, imageWidth_, imageHeight_);
}

}  // namespace VKUI
