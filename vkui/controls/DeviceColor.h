// DeviceColor: the row of keyboard body-colour swatches.
//
// Visible items sit left to right in 30-pixel cells (control coordinates (x, 0, x + 30,
// height)); hidden items take no cell. The current and the hovered swatch are drawn 26 x 26
// at (x + 3, 3), the others at their own size (at most 20 x 20) at (x + 5, 5). A press on a
// swatch makes it current; the release inside the control then sends code 2. Left and Right
// move the current swatch of a focused row and send code 2. A swatch picture that is a strip
// of square frames shows its first frame. UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "vkui/controls/MPanel.h"

namespace VKUI {

class DeviceColor : public MPanel {
public:
    static constexpr int kCell = 30;

    DeviceColor(MObject* parent, unsigned id, CRect rect, int visible = 1);

    const wchar_t* GetClassNameW() const override { return L"DeviceColor"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int SetControlFocus(int focus) override;
    void Inspect(InspectState& out) const override;

    // Appends a swatch; returns its position in the list.
    int AddItem(int index, const wchar_t* imagePath);
    void ClearList();
    // Shows or hides a swatch without repainting (the caller repaints after a batch).
    void SetItemVisible(int item, int visible);
    void SetCurrentItem(int item);
    int GetCurrentItem() const { return current_; }
    int GetHoverItem() const { return hover_; }
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // The swatch's cell in client coordinates (empty when hidden or out of range).
    CRect GetItemRect(int item) const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    struct Item {
        int index = 0;
        int visible = 1;
        CString path;
        std::shared_ptr<Image> image;
        int width = 0;
        int height = 0;
        CRect rect;  // control coordinates
    };
    void Layout();
    void Load(Item& item);
    int HitTest(CPoint pt) const;

    std::vector<Item> items_;
    int hover_ = -1;
    int current_ = -1;
};

}  // namespace VKUI
