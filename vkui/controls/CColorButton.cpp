/*
 * A colour swatch button: SetCheck gives grouped swatches radio behaviour by unchecking matching
 * siblings, and Click is the shared end of mouse release and keyboard activation. DrawBackground
 * draws a picture frame, a ring or a hover outline, then the colour inset inside it.
 */
#include "vkui/controls/CColorButton.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/Siblings.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CColorButton", [](const ControlArgs& a) -> MControl* {
    return new CColorButton(a.parent, a.id, a.rect, a.p1, a.p2);
});
}  // namespace

CColorButton::CColorButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MButton(parent, id, rect, L"", visible, enabled) {}

void CColorButton::SetColor(COLORREF colour) {
    // Only the low 24 bits are kept, so colours compare and report without a top byte.
    colour_ = colour & 0xFFFFFF;
    UpdateControl(1, 0);
}

int CColorButton::SetCheck(int check) {
    check = check ? 1 : 0;
    if (check == check_)
        return check_;
    check_ = check;
    // Only checking touches siblings, and only within a non-empty group; matches are CColorButtons
    // with the same group name.
    if (check_ && !group_.empty()) {
        for (MControl* c : SiblingsOf(this)) {
            auto* other = dynamic_cast<CColorButton*>(c);
            if (other && other != this && other->group_ == group_ && other->check_) {
                other->check_ = 0;
                other->UpdateControl(1, 0);
            }
        }
    }
    UpdateControl(1, 0);
    return check_;
}

void CColorButton::Click() {
    // Grouped swatches check themselves on click; ungrouped ones only notify.
    if (!group_.empty())
        SetCheck(1);
    SendMessageW(2, 0, static_cast<long>(colour_));
}

int CColorButton::OnControlLButtonUp(unsigned, CPoint pt) {
    bool wasArmed = armed_;
    armed_ = 0;
    if (!enabled_)
        return 0;
    bool inside = rect_.PtInRect(pt);
    SetState(inside ? 1 : 0);
    if (inside && wasArmed)
        Click();
    return 1;
}

void CColorButton::ActivateByKey() {
    // Sends the press code 1 before the click, as a mouse press then release would.
    SendMessageW(1, 0, 0);
    Click();
}

void CColorButton::Inspect(InspectState& out) const {
    out.checked = check_;
}

void CColorButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    CRect swatch = rect;
    // A picture takes precedence over the ring. Insets: picture 3, checked ring 4, hover or normal
    // 2.
    if (image_ && imageWidth_ > 0) {
        MRender::DrawImageFrame(hdc, image_.get(), rect, StateFrame(state, frames_) * imageWidth_,
                                0, imageWidth_, imageHeight_, frameSize_);
        swatch.DeflateRect(3, 3);
    } else if (check_) {
        // The ring of the checked swatch, with a white gap between ring and colour.
        MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), 5,
                                   kAccentColor, 2);
        swatch.DeflateRect(4, 4);
    } else if (state == 1 || state == 2) {
        MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), 5,
                                   0xFE969696, 1);
        swatch.DeflateRect(2, 2);
    } else {
        swatch.DeflateRect(2, 2);
    }
    // Disabled (state 3) draws the colour at alpha 0x60.
    ARGB fill = ColorRefToArgb(colour_, state == 3 ? 0x60 : 0xFF);
    MRender::DrawRoundRectange(hdc, swatch.left, swatch.top, swatch.Width(), swatch.Height(), 3,
                               fill, 1, true);
    // A faint outline is drawn over the fill.
    MRender::DrawRoundRectange(hdc, swatch.left, swatch.top, swatch.Width(), swatch.Height(), 3,
                               0x40000000, 1);
}

}  // namespace VKUI
