/*
 * Implements one menu row and registers a factory so rows can be created by the class name
 * "MenuItem". State changes go through SetState, which only asks for a repaint. DrawControl
 * renders every picture cell of the row's kind side by side into cells_, and does so again only
 * after a resize, an invalidation or a new look. It then copies the cell for state_ to the window.
 * The pointer handlers move state_ between the rest, hover and pressed cells and send
 * notifications 11, 7 and 2. RestState and HoverState pick the checked variants for checkable
 * rows.
 */
#include "vkui/controls/MenuItem.h"

#include <algorithm>

#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {

// A disabled row's title.
constexpr ARGB kDisabledText = 0xFE808080;
// Without a picture a separator is a faint line.
constexpr ARGB kSeparatorLine = 0x40808080;
// The arrow of rows that open a sub-menu.
constexpr const wchar_t* kArrowImage = L"\\icon\\icon_arrow_right.png";

MControl* CreateMenuItem(const ControlArgs& a) {
    // The factory's p1 becomes the row's visibility, and a row built this way always starts
    // enabled.
    return new MenuItem(a.parent, a.id, a.rect, a.title, a.p1, 1);
}
const ControlRegistrar kRegistrar(L"MenuItem", &CreateMenuItem);

}  // namespace

MenuItem::MenuItem(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                   int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1) {
    SetImageCount(3);
    // A row created disabled starts on the greyed cell 3.
    if (!enabled_)
        state_ = 3;
}

MenuItem::~MenuItem() = default;

// ---- Kind and look ---------------------------------------------------------------------------

void MenuItem::SetPopup(int on) {
    popup_ = on ? 1 : 0;
    arrowImage_.reset();
    // The arrow comes from the manager's image cache, so a row without a manager gets none;
    // RenderCell then draws the row's own icon as the arrow.
    if (popup_ && manager_)
        if (ImgResInfo* info = manager_->AddImgResInfo(kArrowImage, 1))
            arrowImage_ = info->image;
    UpdateControl(1, 0);
}

void MenuItem::SetCheckable(int on) {
    checkable_ = on ? 1 : 0;
    // For example, a disabled, checked, checkable row lands on cell 7, and a disabled, unchecked
    // one on cell 3.
    SetState(enabled_ ? RestState() : (check_ && checkable_ ? 7 : 3));
    UpdateControl(1, 0);
}

void MenuItem::SetSeparator(int on) {
    separator_ = on ? 1 : 0;
    UpdateControl(1, 0);
}

void MenuItem::SetMenuLook(const Look& look) {
    textMargin_ = look.textMargin;
    hoverImage_ = look.hoverImage;
    // Keeping this at least 1 protects the Width() / hoverFrames_ division in RenderCell.
    hoverFrames_ = std::max(1, look.hoverFrames);
    hoverBack_ = look.hoverBack;
    textColour_ = look.normalText;
    hoverText_ = look.hoverText;
    // Forces DrawControl to re-render every cell, since colours and margins are baked into the
    // cache.
    cacheValid_ = 0;
}

int MenuItem::TitleIconWidth() const {
    bool plainIcon =
        image_ && imageWidth_ > 0 && !separator_ && !checkable_ && !(popup_ && !arrowImage_);
    return plainIcon ? imageWidth_ : 0;
}

bool MenuItem::IsSelectable() const {
    return visible_ && enabled_ && !separator_;
}

// ---- State -----------------------------------------------------------------------------------

int MenuItem::RestState() const {
    return checkable_ && check_ ? 2 : 0;
}

int MenuItem::HoverState() const {
    return checkable_ && check_ ? 6 : 1;
}

void MenuItem::SetState(int state) {
    // Skipping an unchanged state avoids a repaint on every pointer move.
    if (state == state_)
        return;
    state_ = state;
    // Every cell is already in the cache: showing another one only needs a repaint.
    UpdateControl(0, 0);
}

void MenuItem::SetHighlight(int on) {
    // Separators, hidden rows and disabled rows never take the keyboard highlight.
    if (!IsSelectable())
        return;
    SetState(on ? HoverState() : RestState());
}

int MenuItem::SetCheck(int check) {
    if (!checkable_)
        return 0;
    if (!enabled_)
        return check_;
    check_ = check;
    SetState(RestState());
    return check_;
}

void MenuItem::SetControlCheck(int check) {
    check_ = check;
    // A row under the highlight keeps it, now in its checked or unchecked variant.
    if (enabled_)
        SetState(IsHighlighted() ? HoverState() : RestState());
    else
        SetState(check_ && checkable_ ? 7 : 3);
}

void MenuItem::SetControlEnabled(int enabled) {
    // Compares truth values, so SetControlEnabled(2) on an enabled row does nothing.
    if ((enabled != 0) == (enabled_ != 0))
        return;
    MControlFont::SetControlEnabled(enabled);
    // Clears an unfinished press, so a release after re-enabling cannot complete it.
    down_ = 0;
    // An enabled row shows its check; a disabled one the greyed cell.
    if (enabled_)
        SetState(RestState());
    else
        SetState(check_ && checkable_ ? 7 : 3);
    UpdateControl(0, 0);
}

// ---- Pointer ---------------------------------------------------------------------------------

int MenuItem::OnControlMouseMove(unsigned, CPoint pt) {
    // While a press is held, moving the pointer leaves the pressed cell showing.
    if (!enabled_ || separator_ || down_)
        return 0;
    if (!rect_.PtInRect(pt)) {
        SetState(RestState());
        return 0;
    }
    SetState(HoverState());
    // Checkable rows never ask for a sub-menu on hover.
    if (!checkable_)
        SendMessageW(11, 11, 0);
    return 1;
}

int MenuItem::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || separator_ || !rect_.PtInRect(pt))
        return 0;
    down_ = 1;
    if (checkable_) {
        SetState(HoverState());
        // The check sent here is the one from before the press; the new value is only set on
        // release.
        SendMessageW(7, static_cast<unsigned>(check_), 1);
    } else {
        SetState(2);
    }
    return 1;
}

int MenuItem::OnControlLButtonUp(unsigned, CPoint pt) {
    if (!enabled_ || separator_)
        return 0;
    bool wasDown = down_ != 0;
    down_ = 0;
    if (!rect_.PtInRect(pt)) {
        SetState(RestState());
        // A release outside the row counts as handled only when the press began on this row.
        return wasDown ? 1 : 0;
    }
    if (checkable_) {
        // With an empty group name the check toggles (0 becomes 1, 1 becomes 0); with any other
        // name, including the default, it becomes 1.
        if (wasDown)
            check_ = groupName_.empty() ? !check_ : 1;
        SetState(HoverState());
        return 1;
    }
    int before = state_;
    SetState(1);
    // Only a real change to hover, such as pressed cell 2 becoming cell 1, sends the click; a
    // release on a row that already shows hover sends nothing.
    if (before != state_)
        SendMessageW(2, 2, 0);
    return 1;
}

void MenuItem::Inspect(InspectState& out) const {
    out.text = title_;
    // -1 marks a row that cannot be checked.
    out.checked = checkable_ ? check_ : -1;
    out.selected = IsHighlighted() ? 1 : 0;
}

// ---- Drawing ---------------------------------------------------------------------------------

int MenuItem::CellCount() const {
    return separator_ ? 1 : checkable_ ? 8 : 4;
}

void MenuItem::SetUpdate(int valid, unsigned long backColor) {
    MControlFont::SetUpdate(valid, backColor);
    if (!valid)
        cells_.Reset();
}

void MenuItem::SetControlRect(CRect rect) {
    // The cache strip is n row-widths wide, so any change to the rect drops it.
    if (rect != rect_)
        cells_.Reset();
    MControlFont::SetControlRect(rect);
}

ARGB MenuItem::TextColourOf(int cell) const {
    switch (cell) {
        case 3:
        case 7:
            return kDisabledText;
        case 1:
        case 6:
            return hoverText_;
        case 2:
            // Cell 2 means checked on a checkable row but pressed on a plain row, hence the
            // different colours.
            return checkable_ ? textColour_ : hoverText_;
        default:
            return textColour_;
    }
}

void MenuItem::RenderCell(HDC dc, int cell, const CRect& row) {
    const int w = row.Width(), h = row.Height();
    if (separator_) {
        if (image_ && imageWidth_ > 0) {
            int y = row.top + (h - imageHeight_) / 2;
            // Tiles the separator picture across the row, and clips the last tile at row.right.
            for (int x = row.left; x < row.right; x += imageWidth_)
                MRender::DrawImage(
                    dc, image_.get(),
                    CRect(x, y, std::min(x + imageWidth_, row.right), y + imageHeight_), 0, 0,
                    std::min(imageWidth_, row.right - x), imageHeight_);
        } else {
            MRender::DrawColor(dc, row, kSeparatorLine);
        }
        return;
    }
    // A plain row's pressed cell 2 gets no hover background, but a checked checkable row does.
    if (cell == 1 || cell == 6 || (cell == 2 && checkable_)) {
        CRect back = row;
        back.DeflateRect(frameWidth_, frameWidth_);
        if (hoverImage_)
            MRender::DrawImage(dc, hoverImage_.get(), back, 0, 0,
                               hoverImage_->Width() / hoverFrames_, hoverImage_->Height());
        else
            MRender::DrawColor(dc, back, hoverBack_);
    }
    if (image_ && imageWidth_ > 0) {
        if (popup_ && !arrowImage_) {
            int fw = image_->Width() / 2;
            CRect r(row.right - 6 - fw, row.top + (h - imageHeight_) / 2, row.right - 6,
                    row.top + (h - imageHeight_) / 2 + imageHeight_);
            // Odd cells take the icon's second half; for example, a 32-pixel-wide icon gives fw =
            // 16, so cell 1 reads from x = 16.
            MRender::DrawImage(dc, image_.get(), r, (cell & 1) * fw, 0, fw, imageHeight_);
        } else if (checkable_) {
            // Six pictures: normal, hover, checked, disabled, checked and hovered, checked
            // and disabled.
            int frame = cell == 6 ? 4 : cell == 7 ? 5 : cell;
            if (frame < frames_) {
                // Centres the check icon in the margin; with a margin of 30 and a 16-pixel icon, x
                // = row.left + 7.
                int x = row.left + (textMargin_ - imageWidth_) / 2;
                int y = row.top + (h - imageHeight_) / 2;
                DrawImageFrameIndex(dc, CRect(x, y, x + imageWidth_, y + imageHeight_), frame);
            }
        } else if (cell < frames_) {
            int y = row.top + (h - imageHeight_) / 2;
            DrawImageFrameIndex(
                dc, CRect(row.left + 16, y, row.left + 16 + imageWidth_, y + imageHeight_), cell);
        }
    }
    if (popup_ && arrowImage_ && (cell == 1 || cell == 2)) {
        int aw = arrowImage_->Width(), ah = arrowImage_->Height();
        int x = row.right - 8 - aw, y = row.top + (h - ah) / 2;
        MRender::DrawImage(dc, arrowImage_.get(), CRect(x, y, x + aw, y + ah), 0, 0, aw, ah);
    }
    if (title_.empty())
        return;
    FontSpec font{face_, fontSize_, FontStyleRegular};
    // For example, a margin of 12 and a 20-pixel icon give max(12, 42) = 42.
    int left = row.left + TextLeft(textMargin_, TitleIconWidth());
    CRect box(left, row.top, row.left + w - 20, row.bottom);
    int textWidth = MRender::GetTextBounds(font, DT_SINGLELINE, title_).cx;
    // A title longer than its box (the menu widened just enough for it) may use the row up to
    // its right edge; past that it ends with an ellipsis.
    if (textWidth > box.Width())
        box = CRect(left, row.top, row.right, row.bottom);
    MRender::DrawTextW(dc, box, title_, TextColourOf(cell), font,
                       DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void MenuItem::DrawControl(HDC& hdc, CRect clip) {
    if (rect_.IsRectEmpty())
        return;
    const int w = rect_.Width(), n = CellCount();
    // For example, a plain row 180 pixels wide gets a strip 720 pixels wide.
    CRect strip(rect_.left, rect_.top, rect_.left + w * n, rect_.bottom);
    bool fresh = cells_.Ensure(hdc, strip);
    if (fresh || !cacheValid_) {
        cacheValid_ = 1;
        HDC dc = cells_.Dc();
        for (int cell = 0; cell < n; ++cell) {
            if (checkable_ && (cell == 4 || cell == 5))
                continue;  // no state shows these cells
            CRect row(rect_.left + cell * w, rect_.top, rect_.left + (cell + 1) * w, rect_.bottom);
            // Each cell starts from a copy of the window pixels under the row, so the menu
            // background shows behind the row's drawing.
            cells_.CopyFrom(hdc, rect_, row.TopLeft());
            RenderCell(dc, cell, row);
        }
    }
    // A separator always shows cell 0, and the clamp keeps any state inside the cells that exist.
    int cell = std::clamp(separator_ ? 0 : state_, 0, n - 1);
    CRect from(rect_.left + cell * w, rect_.top, rect_.left + (cell + 1) * w, rect_.bottom);
    cells_.CopyTo(hdc, from, rect_.TopLeft(), clip);
}

}  // namespace VKUI
