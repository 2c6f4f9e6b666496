/*
 * A one-line MRichEdit whose inner editor sits in EditorRect: inset by LeftInset on the left, 6
 * pixels on the right and 2 at the top and bottom. A frame picture, when set, is drawn per state.
 * Otherwise MRichEdit's frame is drawn.
 */
#include "vkui/controls/MEditEx.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/DREditWindow.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"MEditEx", [](const ControlArgs& a) -> MControl* {
    return new MEditEx(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
}  // namespace

MEditEx::MEditEx(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                 int enabled)
    : MRichEdit(parent, id, rect, title, visible, enabled) {
    editor_->EnableMultLine(0);
    editor_->SetControlRect(EditorRect());
}

CRect MEditEx::EditorRect() const {
    // Example: with rect_ (0,0,200,24) and the default inset, the editor gets (6,2,194,22).
    CRect r = rect_;
    r.left += LeftInset();
    r.right -= 6;
    r.DeflateRect(0, 2);
    return r;
}

void MEditEx::DrawFrame(HDC& hdc, const CRect& rect) {
    if (image_ && imageWidth_ > 0) {
        // There is no hover state here: only disabled (3), focused (2) or normal (0) is chosen.
        int state = !enabled_ ? 3 : editor_->IsEditFocused() ? 2 : 0;
        MRender::DrawImageFrame(hdc, image_.get(), rect, StateFrame(state, frames_) * imageWidth_,
                                0, imageWidth_, imageHeight_, 6);
        return;
    }
    MRichEdit::DrawFrame(hdc, rect);
}

}  // namespace VKUI
