// The list of a combo box's drop-down: rows of 30 pixels (icon or colour swatch, then the
// text), the combo's current item marked in bold, the highlighted row (pointer or keys)
// filled with the accent colour. It scrolls with its vertical bar and the wheel when the
// rows do not fit. A click on a row, or Enter, reports a pick to the parent: code 2 with
// wParam = row and lParam = 19; Escape sends code 31 (0, 0). Up/Down, Page Up/Down, Home
// and End move the highlight (scrolling it into view).
#pragma once

#include <vector>

#include "vkui/controls/MComboBox.h"
#include "vkui/controls/MPanel.h"

namespace VKUI {

class CComboBoxList : public MPanel {
public:
    CComboBoxList(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~CComboBoxList() override;

    const wchar_t* GetClassNameW() const override { return L"CComboBoxList"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlScroll(int bar, unsigned direction, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int OnMousePointChange(CPoint& pt) override;
    void Inspect(InspectState& out) const override;

    void SetItems(const std::vector<ComboItem>& items, int selected);
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    int GetHover() const { return hover_; }
    void SetHover(int index);
    int GetItemHeight() const { return itemHeight_; }
    // The row at a client point, -1 outside the rows.
    int RowAt(CPoint client) const;
    // The row's rect in client coordinates (scrolling applied).
    CRect RowRect(int index) const;
    int GetScrollOffset() const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    void UpdateBar();
    void ScrollToRow(int index);
    // Scrolls so that the rows start `offset` pixels up (clamped).
    void ScrollToOffset(int offset);
    void LoadIcons();

    struct Row {
        ComboItem item;
        std::shared_ptr<Image> icon;
    };
    std::vector<Row> items_;
    int selected_ = -1;
    int hover_ = -1;
    int pressedRow_ = -1;
    int itemHeight_ = 30;
};

}  // namespace VKUI
