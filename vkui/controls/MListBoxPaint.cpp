// MListBox: drawing the visible rows through the row picture, the drawing helpers of the
// family, the generic row, and the drag picture.
#include <algorithm>

#include "vkui/controls/CScrollVertical.h"
#include "vkui/controls/MListBox.h"
#include "vkui/core/MRender.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

void MListBox::SetUpdate(int valid, unsigned long backColor) {
    MPanel::SetUpdate(valid, backColor);
    // An invalid update resets the row picture, so the next DrawControl rebuilds it.
    if (!valid)
        rows_.Reset();
}

void MListBox::DrawControl(HDC& hdc, CRect clip) {
    // The lock is held for the whole drawing pass, because the animation timer may enter here.
    std::lock_guard lock(itemsLock_);
    int first = -1, last = -1;
    GetVisibleRange(first, last);
    // An empty list or a zero-sized rect draws nothing, not even the background copy.
    if (first < 0 || rect_.IsRectEmpty())
        return;
    // The picture covers the visible rows in client coordinates: it starts above the list by
    // the part of the first row scrolled out of view, and the background under the list is
    // copied in first, so rows draw over whatever lies beneath.
    int offset = GetScrollOffset();
    // Example: with 30-pixel rows, an offset of 75 and first row 2, the remainder is 15. A
    // 200-pixel list showing rows 2..9 then gets max(215, 240) = 240 pixels of picture, starting
    // 15 above the top.
    int remainder = offset - itemHeight_ * first;
    // The scroll bar's width is left out while it is shown, so rows never paint under it.
    int width = rect_.Width() - (GetScrollVertical()->IsVisible() ? barWidth_ : 0);
    int height = std::max(rect_.Height() + remainder, (last - first + 1) * itemHeight_);
    CRect area(rect_.left, rect_.top - remainder, rect_.left + std::max(1, width),
               rect_.top - remainder + height);
    // Rows are redrawn only when Ensure reports a new picture or the cache was marked invalid;
    // otherwise the last picture is copied as it is.
    bool fresh = rows_.Ensure(hdc, area);
    if (fresh || !cacheValid_) {
        cacheValid_ = 1;
        HDC dc = rows_.Dc();
        rows_.CopyFrom(hdc, area, area.TopLeft());
        DCSave save(dc);
        for (int i = first; i <= last; ++i) {
            Item& item = items_[i];
            // Each drawn row's client rect is refreshed here; rows outside the visible range keep
            // whatever rect they had.
            item.rect = RowRect(i);
            RowState state;
            state.index = i;
            state.hovered = i == hover_;
            state.selected = i == selected_;
            state.editing = i == editIndex_;
            if (state.hovered)
                state.pointer =
                    CPoint(hoverPoint_.x - item.rect.left, hoverPoint_.y - item.rect.top);
            DrawItem(dc, item, item.rect, state);
            // The rename field draws its text over the edit background.
            if (state.editing)
                MRender::DrawColor(dc, RenameRect(), ColorRefToArgb(editBack_, 0xFF));
        }
    }
    // Only the part inside the list is copied; the scrolled-off slice above the top stays in the
    // picture.
    CRect shown(rect_.left, rect_.top, rect_.left + std::max(0, width), rect_.bottom);
    rows_.CopyTo(hdc, shown, shown.TopLeft(), clip);
}

// ---- Helpers for the members
// ---------------------------------------------------------------------

void MListBox::DrawPicture(HDC dc, const Picture& pic, int frame, const CRect& at) const {
    if (!pic || pic.frameWidth <= 0)
        return;
    // Out-of-range frames are clamped. Example: frame 5 on a 2-frame picture draws frame 1.
    frame = std::clamp(frame, 0, pic.frames - 1);
    MRender::DrawImage(dc, pic.image.get(), at, frame * pic.frameWidth, 0, pic.frameWidth,
                       pic.frameHeight);
}

void MListBox::DrawIconFrame(HDC dc, const Item& item, int frame, int x, const CRect& row) const {
    if (!item.icon || item.iconWidth <= 0)
        return;
    int y = row.top + (row.Height() - item.iconHeight) / 2;
    // Icon strips hold 3 frames, so any request above 2 draws the last one.
    frame = std::clamp(frame, 0, 2);
    MRender::DrawImage(dc, item.icon.get(), CRect(x, y, x + item.iconWidth, y + item.iconHeight),
                       frame * item.iconWidth, 0, item.iconWidth, item.iconHeight);
}

void MListBox::DrawButtons(HDC dc, const CRect& row, bool hovered, bool perButton, CPoint pointer,
                           bool withImport) const {
    const std::pair<const Picture*, CRect> buttons[] = {
        {&del_, delRect_}, {&editBtn_, editRect_}, {withImport ? &import_ : nullptr, importRect_}};
    for (const auto& [pic, r] : buttons) {
        if (!pic || !*pic || r.IsRectEmpty())
            continue;
        CRect at = r;
        at.OffsetRect(row.left, row.top);
        // Frame 1 is used on a hovered row; with perButton, only the button under the row-relative
        // pointer lights up.
        int frame = hovered && (!perButton || r.PtInRect(pointer)) ? 1 : 0;
        DrawPicture(dc, *pic, frame, at);
    }
}

void MListBox::DrawRenameFrame(HDC dc, const CRect& frame) const {
    if (editFrame_) {
        // The picture is stretched over the frame as a nine-grid with a 6-pixel border, using its
        // first frame.
        MRender::DrawImageFrame(dc, editFrame_.image.get(), frame, 0, 0, editFrame_.frameWidth,
                                editFrame_.frameHeight, 6);
        return;
    }
    // Without a picture: a one-pixel frame in the highlight colour.
    MRender::DrawColor(dc, CRect(frame.left, frame.top, frame.right, frame.top + 1), highlight_);
    MRender::DrawColor(dc, CRect(frame.left, frame.bottom - 1, frame.right, frame.bottom),
                       highlight_);
    MRender::DrawColor(dc, CRect(frame.left, frame.top, frame.left + 1, frame.bottom), highlight_);
    MRender::DrawColor(dc, CRect(frame.right - 1, frame.top, frame.right, frame.bottom),
                       highlight_);
}

void MListBox::DrawRowText(HDC dc, const CRect& box, const CString& text, ARGB colour,
                           unsigned align) const {
    if (box.IsRectEmpty())
        return;
    // align & 3 keeps only the horizontal DrawText flags, then forces one vertically centred line
    // ending in an ellipsis.
    MRender::DrawTextW(dc, box, text, colour, FontSpec{face_, fontSize_, FontStyleRegular},
                       (align & 3) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void MListBox::DrawSelectionMark(HDC dc, const CRect& row, bool selected) const {
    // Example: with 30-pixel rows, the mark spans y +5..+25 and x +14..+34 from the row's
    // top-left.
    int top = row.top + (itemHeight_ - 20) / 2;
    DrawPicture(dc, mark_, selected ? 1 : 0, CRect(row.left + 14, top, row.left + 34, top + 20));
}

// ---- The generic row ---------------------------------------------------------------------------

long MListBox::PressCode(CPoint) const {
    return 0;
}

void MListBox::DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state) {
    // The row being renamed shows only the frame; its text comes from the field.
    if (state.editing) {
        DrawRenameFrame(dc, row);
        return;
    }
    // Selected and hovered rows: the row picture as a nine-grid (frame 2 selected, 1 hovered)
    // or the selection colour (faint for the hover).
    if (state.selected || state.hovered) {
        if (mark_) {
            // A picture with fewer frames is clamped. Example: a 2-frame picture uses frame 1 for
            // both selected and hovered rows.
            int frame = std::min(state.selected ? 2 : 1, mark_.frames - 1);
            MRender::DrawImageFrame(dc, mark_.image.get(), row, frame * mark_.frameWidth, 0,
                                    mark_.frameWidth, mark_.frameHeight, 6);
        } else {
            // The hover fill replaces the highlight's alpha with 0x40. Example: 0xFF3366CC becomes
            // 0x403366CC.
            ARGB fill = state.selected ? highlight_ : ((highlight_ & 0xFFFFFF) | 0x40000000u);
            MRender::DrawColor(dc, row, fill);
        }
    }
    int x = row.left + 10;
    // A row whose image index falls outside 0..frames-1 is drawn without a picture.
    if (imageList_ && item.imageIndex >= 0 && item.imageIndex < imageList_.frames) {
        int y = row.top + (row.Height() - imageList_.frameHeight) / 2;
        DrawPicture(dc, imageList_, item.imageIndex,
                    CRect(x, y, x + imageList_.frameWidth, y + imageList_.frameHeight));
        x += imageList_.frameWidth + 6;
    }
    // The text fills what is left of the row, 10 pixels in from the right edge.
    DrawRowText(dc, CRect(x, row.top, row.right - 10, row.bottom), item.text, textColour_, hAlign_);
}

// ---- Drag picture ------------------------------------------------------------------------------

HBITMAP MListBox::GetControlDropBitmap() {
    int row = GetHoverItem();
    if (row < 0 || !manager_)
        return nullptr;
    // Dragging selects the hovered row.
    SetCurSel(row);
    CRect r = RowRect(row);
    int textWidth = MRender::GetTextBounds(FontSpec{face_, fontSize_ + 2, FontStyleRegular},
                                           DT_SINGLELINE, GetItemText(row))
                        .cx;
    // Example: text 150 pixels wide, measured at font size + 2, with the default margin of 30
    // gives 190; the width never exceeds 300.
    int width = std::min(300, textWidth + textMargin_ + 10);
    // release() hands the bitmap handle over to the caller.
    return manager_->GetDropBitmap(this, CRect(r.left, r.top, r.left + width, r.bottom), 0)
        .release();
}

}  // namespace VKUI
