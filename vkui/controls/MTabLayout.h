// A container of tab pages: each page is a child control that fills the layout; one page is
// shown at a time (SetCurPage hides the others). Pages may be any control, typically panels
// holding the page's controls. Created by the factory as "MTabLayout" (visible flag only).
#pragma once

#include "vkui/controls/MPanel.h"

namespace VKUI {

class MTabLayout : public MPanel {
public:
    MTabLayout(MObject* parent, unsigned id, CRect rect, int visible = 1);
    const wchar_t* GetClassNameW() const override { return L"MTabLayout"; }
    void SetControlRect(CRect rect) override;

    // Takes ownership; the page is fitted to the layout and hidden unless it is the first.
    // Returns its index.
    int AddPage(MControl* page);
    int GetPageCount() const;
    MControl* GetPage(int index) const;
    // Shows page index and hides the others; false for an index out of range.
    bool SetCurPage(int index);
    int GetCurPage() const { return current_; }

private:
    std::vector<MControl*> Pages() const;
    int current_ = -1;
};

}  // namespace VKUI
