/*
 * Draws a framed edit field on top of DREditWindow and works out where its text goes. GetState
 * reduces enabled, focus and hover to one of four states, and that state picks the picture frame
 * or the border colour. An optional icon is loaded through the manager's image cache. If there is
 * no manager yet, only the path is kept and InitControl loads the icon later. TextBox places the
 * text inside the frame, after the icon, or in a custom rect.
 */
#include "vkui/controls/MEdit.h"
#include "vkui/controls/ControlDrawing.h"

#include <algorithm>

#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"MEdit", [](const ControlArgs& a) -> MControl* {
    return new MEdit(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
// Sets the horizontal inset of the text box and the icon's left offset.
constexpr int kPadding = 6;
// Sets the nine-grid border width used when stretching the frame picture.
constexpr int kFrameBorder = 6;
}  // namespace

MEdit::MEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
             int enabled)
    : DREditWindow(parent, id, rect, title, visible, enabled) {}

MEdit::~MEdit() = default;

void MEdit::InitControl(PaintManager* manager) {
    DREditWindow::InitControl(manager);
    // Loads an icon whose path was set before any manager was attached.
    if (!iconPath_.empty() && !icon_)
        LoadIcon();
}

void MEdit::SetEditBKColor(COLORREF colour) {
    // The top byte is dropped and opacity is added back when drawing, at 0xFF.
    back_ = colour & 0xFFFFFF;
    UpdateControl(1, 0);
}

bool MEdit::SetIconImage(const wchar_t* path, int frames) {
    iconPath_ = path ? path : L"";
    // A frame count of 0 or less becomes 1.
    iconFramesWanted_ = frames > 0 ? frames : 1;
    icon_.reset();
    iconWidth_ = iconHeight_ = 0;
    // Returns true when a path is set and either there is no manager yet (loading is deferred) or
    // the load succeeded. A null or empty path clears the icon and returns false.
    bool ok = !iconPath_.empty() && (!manager_ || LoadIcon());
    UpdateControl(1, 0);
    return ok;
}

bool MEdit::LoadIcon() {
    ImgResInfo* info =
        manager_ ? manager_->AddImgResInfo(iconPath_.c_str(), iconFramesWanted_) : nullptr;
    if (!info)
        return false;
    icon_ = info->image;
    iconWidth_ = info->frameWidth;
    iconHeight_ = info->frameHeight;
    // The text box depends on the icon width, so the layout is redone.
    InvalidateLayout();
    return true;
}

void MEdit::SetTextRect(CRect rect) {
    textRect_ = rect;
    InvalidateLayout();
    UpdateControl(1, 0);
}

CRect MEdit::TextBox() const {
    if (!textRect_.IsRectEmpty()) {
        CRect r = textRect_;
        // textRect_ is relative to the field, so it is shifted by the field's top-left. The icon
        // is ignored in this case.
        r.OffsetRect(rect_.left, rect_.top);
        return r;
    }
    CRect box = rect_;
    // Example: a field of (0,0,200,30) gives (6,2,194,28). With a 16-pixel icon the left edge
    // moves to 26.
    box.DeflateRect(kPadding, 2);
    if (icon_)
        box.left += iconWidth_ + 4;
    return box;
}

int MEdit::GetState() const {
    // Disabled takes priority over focus, and focus takes priority over hover.
    if (!enabled_)
        return 3;
    if (focused_)
        return 2;
    return hover_ ? 1 : 0;
}

int MEdit::OnControlMouseMove(unsigned flags, CPoint pt) {
    bool inside = rect_.PtInRect(pt);
    // Hover is rechecked on every move, but a redraw happens only when it changes.
    if (inside != hover_) {
        hover_ = inside;
        UpdateControl(1, 0);
    }
    return DREditWindow::OnControlMouseMove(flags, pt);
}

void MEdit::DrawDecoration(HDC& hdc, const CRect& rect) {
    int state = GetState();
    // The corner radius is capped at half the height: a 6-pixel-tall rect gets radius 3.
    int radius = std::min(4, rect.Height() / 2);
    MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), radius,
                               ColorRefToArgb(back_, 0xFF), 1, true);
    if (image_ && imageWidth_ > 0) {
        // A state with no frame in the picture falls back to frame 0. For example, a 2-frame
        // picture drawn while focused (state 2) uses frame 0.
        int frame = state < frames_ ? state : 0;
        MRender::DrawImageFrame(hdc, image_.get(), rect, frame * imageWidth_, 0, imageWidth_,
                                imageHeight_, kFrameBorder);
    } else {
        ARGB border = state == 2   ? kAccentColor
                      : state == 1 ? 0xFE969696
                      : state == 3 ? 0xFEDCDCDC
                                   : 0xFEC3C3C3;
        MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), radius,
                                   border, 1);
    }
    if (icon_ && iconWidth_ > 0) {
        // The icon is centred vertically, and only its first frame is drawn.
        int y = rect.top + (rect.Height() - iconHeight_) / 2;
        MRender::DrawImage(
            hdc, icon_.get(),
            CRect(rect.left + kPadding, y, rect.left + kPadding + iconWidth_, y + iconHeight_), 0,
            0, iconWidth_, iconHeight_);
    }
}

}  // namespace VKUI
