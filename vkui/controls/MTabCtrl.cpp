/*
 * Keeps the tabs in a vector, with the selection and the hover held as indices into it, and lays
 * them out left to right on demand. GetTabRect adds up the widths of the tabs before the one asked
 * for, and TabAt, the drawing and the input handlers all go through it. Icons and the tab picture
 * load through the paint manager, so ones requested before InitControl are loaded there. A user
 * selection (click or arrow keys) goes through UserSelect, which moves the selection, lets a
 * linked MTabLayout follow and sends code 2; SetCurSel on its own sends nothing.
 */
#include "vkui/controls/MTabCtrl.h"

#include <algorithm>

#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/MTabLayout.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
// The factory's first extra argument is the visible flag and the second is the enabled flag.
const ControlRegistrar kRegister(L"MTabCtrl", [](const ControlArgs& a) -> MControl* {
    return new MTabCtrl(a.parent, a.id, a.rect, a.p1, a.p2);
});
// Horizontal room added to each auto-sized tab; half of it sits before the icon or title.
constexpr int kTextPadding = 24;
}  // namespace

MTabCtrl::MTabCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
    tabStop_ = 1;
}

MTabCtrl::~MTabCtrl() = default;

void MTabCtrl::InitControl(PaintManager* manager) {
    MControlFont::InitControl(manager);
    // Tabs added before a paint manager existed have no icon yet; LoadIcon skips tabs whose icon
    // is already loaded, so nothing is loaded twice.
    for (Tab& t : tabs_)
        LoadIcon(t);
    // A picture set before the manager existed was only remembered (SetItemImage returned false);
    // it is loaded now with the frame count asked for then.
    if (!tabImagePath_.empty() && !tabImage_)
        SetItemImage(tabImagePath_.c_str(), tabFramesWanted_);
}

void MTabCtrl::LoadIcon(Tab& tab) {
    // Nothing happens without a manager, without a path, or when an icon is already loaded; a
    // failed load leaves icon empty, and the tab is then sized and drawn without it.
    if (!manager_ || tab.iconPath.empty() || tab.icon)
        return;
    if (ImgResInfo* info = manager_->AddImgResInfo(tab.iconPath.c_str(), 1))
        tab.icon = info->image;
}

int MTabCtrl::AddTab(const wchar_t* title, const wchar_t* iconPath, long data) {
    return InsertTab(-1, title, iconPath, data);
}

int MTabCtrl::InsertTab(int index, const wchar_t* title, const wchar_t* iconPath, long data) {
    int n = GetTabCount();
    // -1 appends, and so does an index equal to the count: with 3 tabs, both -1 and 3 insert at 3.
    if (index == -1)
        index = n;
    if (index < 0 || index > n)
        return -1;
    Tab t{title ? title : L"", iconPath ? iconPath : L"", data, nullptr};
    LoadIcon(t);
    tabs_.insert(tabs_.begin() + index, std::move(t));
    // Keeps the same tab selected when a tab is inserted at or before it: with sel_ 2, inserting
    // at 1 makes sel_ 3.
    if (sel_ >= index)
        ++sel_;
    // The first tab inserted into an empty control becomes selected: sel_ -1 is not moved above
    // and turns to 0 here.
    if (sel_ < 0)
        sel_ = 0;
    UpdateControl(1, 0);
    return index;
}

bool MTabCtrl::DeleteTab(int index) {
    if (index < 0 || index >= GetTabCount())
        return false;
    tabs_.erase(tabs_.begin() + index);
    // Checked after the erase. A selection after the removed tab moves down with it. Removing the
    // selected last tab selects the new last one (sel_ 4 of 5 becomes 3), and removing the only
    // tab leaves -1. Removing a selected tab elsewhere keeps the index, so the next tab becomes
    // selected.
    if (sel_ >= GetTabCount() || (sel_ > index))
        --sel_;
    // The hover index may now name a different tab, so it is cleared until the pointer moves
    // again.
    hover_ = -1;
    UpdateControl(1, 0);
    return true;
}

void MTabCtrl::DeleteAllTabs() {
    tabs_.clear();
    sel_ = hover_ = -1;
    UpdateControl(1, 0);
}

CString MTabCtrl::GetTabText(int index) const {
    // An index out of range gives an empty string; Inspect relies on this when nothing is
    // selected.
    return index >= 0 && index < GetTabCount() ? tabs_[index].title : CString();
}

bool MTabCtrl::SetTabText(int index, const wchar_t* title) {
    if (index < 0 || index >= GetTabCount())
        return false;
    tabs_[index].title = title ? title : L"";
    UpdateControl(1, 0);
    return true;
}

long MTabCtrl::GetTabData(int index) const {
    return index >= 0 && index < GetTabCount() ? tabs_[index].data : 0;
}

int MTabCtrl::SetCurSel(int index) {
    // -1 is accepted and clears the selection; the linked layout then stays on its current page.
    if (index < -1 || index >= GetTabCount())
        return sel_;
    if (index != sel_) {
        sel_ = index;
        if (layout_ && sel_ >= 0)
            layout_->SetCurPage(sel_);
        UpdateControl(1, 0);
    }
    return sel_;
}

void MTabCtrl::SetTabWidth(int width) {
    // Negative widths become 0, which goes back to sizing each tab by its title.
    tabWidth_ = std::max(0, width);
    UpdateControl(1, 0);
}

bool MTabCtrl::SetItemImage(const wchar_t* path, int frames) {
    tabImagePath_ = path ? path : L"";
    tabFramesWanted_ = frames > 0 ? frames : 1;
    // The old picture is dropped first, so a failed load leaves the tabs drawn without a picture.
    tabImage_.reset();
    if (!manager_ || tabImagePath_.empty())
        return false;
    ImgResInfo* info = manager_->AddImgResInfo(tabImagePath_.c_str(), tabFramesWanted_);
    if (!info)
        return false;
    tabImage_ = info->image;
    // The frame count actually loaded; RenderControl divides the picture's width by it.
    tabFrames_ = info->frameCount;
    UpdateControl(1, 0);
    return true;
}

void MTabCtrl::SetTabLayout(MTabLayout* layout) {
    layout_ = layout;
    if (layout_ && sel_ >= 0)
        layout_->SetCurPage(sel_);
}

CRect MTabCtrl::GetTabRect(int index) const {
    if (index < 0 || index >= GetTabCount())
        return {};
    int x = rect_.left;
    // Tabs sit edge to edge from the control's left, so each call adds up the widths of every tab
    // up to index. Example with auto width: a title 60 pixels wide with a 16-pixel icon gives 60 +
    // 24 + 16 + 4 = 104.
    for (int i = 0; i <= index; ++i) {
        int w = tabWidth_;
        if (w == 0) {
            w = MRender::GetTextBounds(GetFontSpec(), tabs_[i].title).cx + kTextPadding;
            if (tabs_[i].icon)
                w += tabs_[i].icon->Width() + 4;
        }
        if (i == index)
            return {x, rect_.top, x + w, rect_.bottom};
        x += w;
    }
    return {};
}

int MTabCtrl::TabAt(CPoint pt) const {
    for (int i = 0; i < GetTabCount(); ++i)
        if (GetTabRect(i).PtInRect(pt) && rect_.PtInRect(pt))
            return i;
    return -1;
}

void MTabCtrl::UserSelect(int index) {
    // Selecting the current tab again sends nothing; code 2 goes out only for a real change, after
    // the selection and the layout have moved.
    if (index == sel_ || index < 0 || index >= GetTabCount())
        return;
    SetCurSel(index);
    SendMessageW(2, static_cast<unsigned>(index), 0);
}

int MTabCtrl::SetControlFocus(int focus) {
    // Repaints only when the focus state actually flips, because the focus mark is drawn on the
    // selected tab.
    if ((focus != 0) != (focused_ != 0)) {
        focused_ = focus ? 1 : 0;
        UpdateControl(1, 0);
    }
    return MControlFont::SetControlFocus(focus);
}

int MTabCtrl::OnControlMouseMove(unsigned, CPoint pt) {
    int hover = enabled_ ? TabAt(pt) : -1;
    if (hover != hover_) {
        hover_ = hover;
        UpdateControl(1, 0);
    }
    // The pointer counts as handled anywhere over the control, not only over a tab.
    return rect_.PtInRect(pt) ? 1 : 0;
}

int MTabCtrl::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_)
        return 0;
    int tab = TabAt(pt);
    if (tab < 0)
        return 0;
    UserSelect(tab);
    return 1;
}

int MTabCtrl::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    // Only plain keys (no modifiers) are taken, and only while focused; anything else goes to the
    // base class. With nothing selected (sel_ -1), Left and Right both select tab 0.
    if (enabled_ && modifiers == 0 && (focused_ || IsFocusControl()) && GetTabCount() > 0) {
        switch (vk) {
            case VK_LEFT:
                // At the first tab, Left asks for tab 0 again, which UserSelect ignores, so no
                // code 2 is sent.
                UserSelect(std::max(0, sel_ - 1));
                return 1;
            case VK_RIGHT:
                UserSelect(std::min(GetTabCount() - 1, sel_ + 1));
                return 1;
            case VK_HOME:
                UserSelect(0);
                return 1;
            case VK_END:
                UserSelect(GetTabCount() - 1);
                return 1;
            default:
                break;
        }
    }
    return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
}

void MTabCtrl::Inspect(InspectState& out) const {
    out.selected = sel_;
    out.text = GetTabText(sel_);
}

void MTabCtrl::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MTabCtrl::RenderControl(HDC& hdc, CRect) {
    for (int i = 0; i < GetTabCount(); ++i) {
        // Tabs wholly outside the control are skipped, and a tab crossing its edge is drawn cut
        // off at the edge.
        CRect r = CRect::Intersect(GetTabRect(i), rect_);
        if (r.IsRectEmpty())
            continue;
        // Disabled wins over selected, and selected wins over hover.
        int state = !enabled_ ? 3 : i == sel_ ? 2 : i == hover_ ? 1 : 0;
        if (tabImage_) {
            // The frames sit side by side in the picture: a picture 400 pixels wide with 4 frames
            // gives frames 100 pixels wide, cut out at the frame index times 100.
            int fw = tabImage_->Width() / std::max(1, tabFrames_);
            MRender::DrawImageFrame(hdc, tabImage_.get(), r, StateFrame(state, tabFrames_) * fw, 0,
                                    fw, tabImage_->Height(), 6);
        } else if (i == sel_) {
            MRender::DrawRoundRectange(hdc, r.left, r.top, r.Width(), r.Height(), 4, 0xFEFFFFFF, 1,
                                       true);
            MRender::DrawColor(hdc, CRect(r.left + 4, r.bottom - 3, r.right - 4, r.bottom),
                               enabled_ ? kAccentColor : 0xFEB4B4B4);
        } else if (i == hover_) {
            MRender::DrawRoundRectange(hdc, r.left, r.top, r.Width(), r.Height(), 4, 0x14000000, 1,
                                       true);
        }
        // Content starts 12 pixels in. The icon is centred vertically and the title follows 4
        // pixels after it, which matches the width GetTabRect added.
        int x = r.left + kTextPadding / 2;
        const Tab& t = tabs_[i];
        if (t.icon) {
            int y = r.top + (r.Height() - t.icon->Height()) / 2;
            MRender::DrawImage(hdc, t.icon.get(),
                               CRect(x, y, x + t.icon->Width(), y + t.icon->Height()), 0, 0,
                               t.icon->Width(), t.icon->Height());
            x += t.icon->Width() + 4;
        }
        FontSpec font = GetFontSpec();
        if (i == sel_)
            font.style |= FontStyleBold;
        ARGB colour = state == 3 ? 0xFF808080 : textColour_;
        // The text box ends 8 pixels before the tab's right edge (12 minus 4).
        MRender::DrawTextW(hdc, CRect(x, r.top, r.right - kTextPadding / 2 + 4, r.bottom), t.title,
                           colour, font, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (i == sel_ && ShowsFocusMark(this))
            DrawFocusMark(hdc, r);
    }
}

}  // namespace VKUI
