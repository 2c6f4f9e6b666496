/*
 * Draws and drives a drop-down's rows. SetItems copies the items, resolves their icons through the
 * manager and sizes the panel's vertical bar from the row count; LoadIcons and UpdateBar run again
 * in InitControl. The bar's position is the only scroll state, read back as GetScrollOffsetY.
 * RowRect and RowAt convert between row indices and client points using that offset. The mouse and
 * key handlers move hover_ and report picks to the parent with SendMessageW. Painting goes through
 * the panel's cache and covers only rows that meet the clip.
 */
#include "vkui/controls/CComboBoxList.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/controls/CScrollVertical.h"
#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
// Lists built by the factory are always enabled; p1 gives their visibility.
const ControlRegistrar kRegister(L"CComboBoxList", [](const ControlArgs& a) -> MControl* {
    return new CComboBoxList(a.parent, a.id, a.rect, a.p1, 1);
});
constexpr unsigned kPickTag = 19;
constexpr unsigned kCodeEscape = 31;
constexpr int kSwatch = 14;
}  // namespace

CComboBoxList::CComboBoxList(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible) {
    enabled_ = enabled;
    tabStop_ = 1;
    hAlign_ = 0;
}

CComboBoxList::~CComboBoxList() = default;

void CComboBoxList::SetItems(const std::vector<ComboItem>& items, int selected) {
    items_.clear();
    for (const ComboItem& item : items)
        items_.push_back({item, nullptr});
    // An out-of-range selection becomes -1. The highlight starts on the current item, and
    // UpdateBar must run before ScrollToRow because ScrollToRow reads the contentHeight_ that
    // UpdateBar sets.
    selected_ = selected >= 0 && selected < GetItemCount() ? selected : -1;
    hover_ = selected_;
    LoadIcons();
    UpdateBar();
    ScrollToRow(hover_);
    UpdateControl(1, 0);
}

void CComboBoxList::LoadIcons() {
    // With no manager yet, icons wait for InitControl. Rows whose icon is already loaded are
    // skipped, so calling this again does not reload them.
    if (!manager_)
        return;
    for (Row& row : items_)
        if (!row.item.icon.empty() && !row.icon)
            if (ImgResInfo* info = manager_->AddImgResInfo(row.item.icon.c_str(), 1))
                row.icon = info->image;
}

void CComboBoxList::InitControl(PaintManager* manager) {
    MPanel::InitControl(manager);
    LoadIcons();
    UpdateBar();
}

void CComboBoxList::SetControlRect(CRect rect) {
    MPanel::SetControlRect(rect);
    UpdateBar();
}

void CComboBoxList::UpdateBar() {
    // The rows are the content: the panel's bar shows when they are taller than the list.
    contentHeight_ = GetItemCount() * itemHeight_;
    CScrollVertical* bar = GetScrollVertical();
    bar->SetScrollSize(rect_.Height(), itemHeight_);
    bar->SetScrollMaxRange(contentHeight_);
    // Eight rows of 30 pixels (240) in a 200-pixel list show the bar; seven rows (210) still do,
    // six (180) do not.
    bar->SetVisible(contentHeight_ > rect_.Height() ? 1 : 0, 0);
}

int CComboBoxList::OnMousePointChange(CPoint&) {
    return 0;  // rows are hit-tested with the scroll offset applied by RowAt
}

int CComboBoxList::GetScrollOffset() const {
    return GetScrollOffsetY();
}

CRect CComboBoxList::RowRect(int index) const {
    int top = rect_.top + index * itemHeight_ - GetScrollOffset();
    // While the bar is shown, rows stop barWidth_ + 2 pixels short of the right edge, so the bar
    // does not cover the text.
    int right = GetScrollVertical()->IsVisible() ? rect_.right - barWidth_ - 2 : rect_.right;
    return {rect_.left, top, right, top + itemHeight_};
}

int CComboBoxList::RowAt(CPoint pt) const {
    if (!rect_.PtInRect(pt))
        return -1;
    // With top 10, pointer y 75 and offset 30, the row is (75 - 10 + 30) / 30 = 3. Points in the
    // empty space below the last row give an index past the count, so they return -1.
    int index = (pt.y - rect_.top + GetScrollOffset()) / itemHeight_;
    return index >= 0 && index < GetItemCount() ? index : -1;
}

void CComboBoxList::SetHover(int index) {
    // Repaints only when the highlight actually changes.
    if (index == hover_)
        return;
    hover_ = index;
    UpdateControl(1, 0);
}

void CComboBoxList::ScrollToOffset(int offset) {
    int overflow = contentHeight_ - rect_.Height();
    // When the rows fit there is nothing to scroll, and the bar position is left as it is.
    if (overflow <= 0)
        return;
    offset = std::clamp(offset, 0, overflow);
    // The panel's offset is overflow * position / range: the smallest position that gives
    // exactly this offset.
    CScrollVertical* bar = GetScrollVertical();
    int range = bar->GetScrollMaxRange();
    // This is a ceiling division done in 64 bits so offset * range cannot overflow. With overflow
    // 60, range 100 and offset 30: (3000 + 59) / 60 = 50, and 60 * 50 / 100 gives back 30.
    int pos = static_cast<int>((static_cast<long long>(offset) * range + overflow - 1) / overflow);
    bar->SetScrollCurrentPos(std::min(pos, range));
    UpdateControl(1, 0);
}

void CComboBoxList::ScrollToRow(int index) {
    // Nothing to do when no row is highlighted (-1) or when every row fits.
    if (index < 0 || contentHeight_ <= rect_.Height())
        return;
    int offset = GetScrollOffset();
    int top = index * itemHeight_, bottom = top + itemHeight_;
    // The list scrolls only when the row is partly hidden. Going up aligns the row's top; going
    // down aligns its bottom. With height 200 and offset 0, row 7 (210..240) scrolls to 40.
    if (top < offset)
        ScrollToOffset(top);
    else if (bottom > offset + rect_.Height())
        ScrollToOffset(bottom - rect_.Height());
}

long CComboBoxList::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    if ((id == 1 || id == 2) && code == 8)
        return 0;  // our own bar moved: the bar has repainted us already
    return MPanel::OnMessage(id, code, wParam, lParam);
}

int CComboBoxList::OnControlMouseMove(unsigned, CPoint pt) {
    int row = RowAt(pt);
    if (row >= 0)
        SetHover(row);
    // Reports 1 anywhere inside the list, even below the last row. The highlight keeps its last
    // row when the pointer is off the rows.
    return rect_.PtInRect(pt) ? 1 : 0;
}

int CComboBoxList::OnControlLButtonDown(unsigned, CPoint pt) {
    pressedRow_ = RowAt(pt);
    return pressedRow_ >= 0 ? 1 : 0;
}

int CComboBoxList::OnControlLButtonUp(unsigned, CPoint pt) {
    int row = RowAt(pt);
    // A pick needs the release on the same row as the press, so dragging from one row to another
    // picks nothing. pressedRow_ is reset on every release.
    bool pick = row >= 0 && row == pressedRow_;
    pressedRow_ = -1;
    if (pick)
        SendMessageW(2, static_cast<unsigned>(row), kPickTag);
    return pick ? 1 : 0;
}

// One row per notch, rows aligned to the top.
int CComboBoxList::OnControlScroll(int, unsigned direction, CPoint) {
    if (contentHeight_ <= rect_.Height())
        return 0;
    // Integer division snaps a part-scrolled offset to its row. Direction 1 goes one row down and
    // any other value one row up. ScrollToOffset clamps, so the top row minus one gives 0.
    int row = GetScrollOffset() / itemHeight_;
    ScrollToOffset((row + (direction == 1 ? 1 : -1)) * itemHeight_);
    return 1;
}

int CComboBoxList::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    int n = GetItemCount();
    // A page is the number of visible rows minus one, and at least 1: a 200-pixel list gives 200 /
    // 30 - 1 = 5.
    int page = std::max(1, rect_.Height() / itemHeight_ - 1);
    int to = hover_;
    switch (vk) {
        case VK_UP:
            // With nothing highlighted, Up starts from the last row, Down gives -1 + 1 = 0, and
            // Page Up is clamped to 0 below.
            to = hover_ < 0 ? n - 1 : hover_ - 1;
            break;
        case VK_DOWN:
            to = hover_ + 1;
            break;
        case VK_PRIOR:
            to = hover_ - page;
            break;
        case VK_NEXT:
            to = hover_ < 0 ? page : hover_ + page;
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = n - 1;
            break;
        case VK_RETURN:
        case VK_SPACE:
            if (hover_ >= 0)
                SendMessageW(2, static_cast<unsigned>(hover_), kPickTag);
            return 1;
        case VK_ESCAPE:
        case VK_TAB:
            SendMessageW(kCodeEscape, 0, 0);
            return 1;
        default:
            return MPanel::OnControlKeyDown(vk, repeat, modifiers);
    }
    // An empty list still consumes the key, because the clamp below needs at least one row.
    if (n == 0)
        return 1;
    to = std::clamp(to, 0, n - 1);
    SetHover(to);
    ScrollToRow(to);
    return 1;
}

void CComboBoxList::Inspect(InspectState& out) const {
    out.selected = hover_;
    if (hover_ >= 0)
        out.text = items_[hover_].item.text;
}

void CComboBoxList::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void CComboBoxList::RenderControl(HDC& hdc, CRect rect) {
    DCSave save(hdc);
    // The clip keeps rows that only partly meet the redraw area from painting outside it.
    cairo_rectangle(hdc->Cairo(), rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(hdc->Cairo());
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect row = RowRect(i);
        // Rows wholly above or below the redraw area are skipped.
        if (row.bottom <= rect.top || row.top >= rect.bottom)
            continue;
        const Row& r = items_[i];
        bool hot = i == hover_;
        if (hot)
            MRender::DrawRoundRectange(hdc, row.left, row.top + 1, row.Width(), row.Height() - 2, 4,
                                       kAccentColor, 1, true);
        int x = row.left + 8;
        if (r.icon) {
            // Icons are scaled to at most the row height minus 4, keeping their aspect: a 32 x 32
            // icon in a 30-pixel row is drawn at 26 x 26. The max(1) guards against dividing by
            // zero.
            int h = std::min(r.icon->Height(), row.Height() - 4);
            int w = r.icon->Width() * h / std::max(1, r.icon->Height());
            int y = row.top + (row.Height() - h) / 2;
            MRender::DrawImage(hdc, r.icon.get(), CRect(x, y, x + w, y + h), 0, 0, r.icon->Width(),
                               r.icon->Height());
            x += w + 6;
        } else if (r.item.colour != ComboItem::kNoColour) {
            int y = row.top + (row.Height() - kSwatch) / 2;
            MRender::DrawRoundRectange(hdc, x, y, kSwatch, kSwatch, 3,
                                       ColorRefToArgb(r.item.colour, 0xFF), 1, true);
            MRender::DrawRoundRectange(hdc, x, y, kSwatch, kSwatch, 3, 0x50000000, 1);
            x += kSwatch + 6;
        }
        FontSpec font = GetFontSpec();
        // The combo's current item is bold; the highlighted row has white text over the accent
        // fill.
        if (i == selected_)
            font.style |= FontStyleBold;
        MRender::DrawTextW(hdc, CRect(x, row.top, row.right - 4, row.bottom), r.item.text,
                           hot ? 0xFFFFFFFF : textColour_, font,
                           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

}  // namespace VKUI
