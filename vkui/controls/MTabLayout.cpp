/*
 * Keeps tab pages as the panel's own child controls, leaving the panel's scroll bars out of the
 * page list, and remembers the index of the page shown. Pages rebuilds the list from the children
 * on every call, so page indices follow the order of the children. AddPage and SetCurPage show one
 * page and hide the rest, and SetControlRect keeps every page the size of the layout.
 */
#include "vkui/controls/MTabLayout.h"

#include "vkui/controls/CScrollHorizontal.h"
#include "vkui/controls/CScrollVertical.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"MTabLayout", [](const ControlArgs& a) -> MControl* {
    // The factory's first extra argument is the visible flag.
    return new MTabLayout(a.parent, a.id, a.rect, a.p1);
});
}  // namespace

MTabLayout::MTabLayout(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible) {
    // Pages fill the layout: nothing to scroll.
    scrollEnabled_ = 0;
}

std::vector<MControl*> MTabLayout::Pages() const {
    std::vector<MControl*> pages;
    for (MControl* c : GetControls())
        if (c != static_cast<MControl*>(vbar_) && c != static_cast<MControl*>(hbar_))
            pages.push_back(c);
    return pages;
}

int MTabLayout::GetPageCount() const {
    return static_cast<int>(Pages().size());
}

MControl* MTabLayout::GetPage(int index) const {
    auto pages = Pages();
    return index >= 0 && index < static_cast<int>(pages.size()) ? pages[index] : nullptr;
}

int MTabLayout::AddPage(MControl* page) {
    if (!page)
        return -1;
    page->SetParent(this);
    if (manager_ && page->GetManager() != manager_)
        page->SetManager(manager_);
    page->SetControlRect(rect_);
    AddControl(page);
    RecalcLayout();
    int index = GetPageCount() - 1;
    // The first page added becomes current and stays visible; every later page starts hidden.
    if (current_ < 0)
        SetCurPage(index);
    else
        page->SetVisible(0, 0);
    return index;
}

bool MTabLayout::SetCurPage(int index) {
    auto pages = Pages();
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return false;
    current_ = index;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        pages[i]->SetVisible(i == index ? 1 : 0, 0);
    UpdateControl(1, 0);
    return true;
}

void MTabLayout::SetControlRect(CRect rect) {
    MPanel::SetControlRect(rect);
    for (MControl* page : Pages())
        page->SetControlRect(rect);
}

}  // namespace VKUI
