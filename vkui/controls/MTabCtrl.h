// A row of tabs. Each tab has a title, an optional icon and a data value; the selected tab
// is drawn raised (frame 2 of the tab picture, SetItemImage: normal, hover, selected,
// disabled), the hovered one in frame 1. A click on a tab, or Left/Right/Home/End while
// the control is focused, selects it and sends code 2 (wParam = index); a linked
// MTabLayout (SetTabLayout) shows the matching page. Tabs are as wide as SetTabWidth says,
// or as their titles need (plus 24 pixels) when it is 0.
#pragma once

#include <vector>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MTabLayout;

class MTabCtrl : public MControlFont {
public:
    MTabCtrl(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MTabCtrl() override;

    const wchar_t* GetClassNameW() const override { return L"MTabCtrl"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    int SetControlFocus(int focus) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    void Inspect(InspectState& out) const override;

    int AddTab(const wchar_t* title, const wchar_t* iconPath = L"", long data = 0);
    // index -1 (or the count) appends; -1 for an index out of range.
    int InsertTab(int index, const wchar_t* title, const wchar_t* iconPath = L"", long data = 0);
    bool DeleteTab(int index);
    void DeleteAllTabs();
    int GetTabCount() const { return static_cast<int>(tabs_.size()); }
    CString GetTabText(int index) const;
    bool SetTabText(int index, const wchar_t* title);
    long GetTabData(int index) const;
    // -1 clears; out of range changes nothing. No notification. Returns the selection.
    int SetCurSel(int index);
    int GetCurSel() const { return sel_; }
    void SetTabWidth(int width);
    bool SetItemImage(const wchar_t* path, int frames = 4);
    void SetTabLayout(MTabLayout* layout);
    // The tab's rect in client coordinates.
    CRect GetTabRect(int index) const;
    int TabAt(CPoint pt) const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    struct Tab {
        CString title;
        CString iconPath;
        long data = 0;
        std::shared_ptr<Image> icon;
    };
    void UserSelect(int index);
    void LoadIcon(Tab& tab);
    std::vector<Tab> tabs_;
    int sel_ = -1;
    int hover_ = -1;
    int tabWidth_ = 0;
    CString tabImagePath_;
    int tabFramesWanted_ = 4;
    std::shared_ptr<Image> tabImage_;
    int tabFrames_ = 4;
    MTabLayout* layout_ = nullptr;
};

}  // namespace VKUI
