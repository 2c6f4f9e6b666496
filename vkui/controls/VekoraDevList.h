// VekoraDevList: the device carousel of the main window's left column.
//
// Three rows show the previous device (reduced, at y = 30), the current one (full size, at
// y = 170, its name below it) and the next one (reduced, at y = 310); the list wraps around at
// both ends. Two arrow children sit between the rows: id 20 ("img_btn_dev_up.png") moves to
// the next device, id 21 ("img_btn_dev_down.png") to the previous one; a click on the
// previous or next row moves there too. A move slides the rows 140 pixels, ticked by the
// animation timer with a speed growing to 8 pixels per tick, and ends with code 2 (0, new
// current index) to the parent. Up/Down keys (while focused) and the wheel move as the
// arrows do. All coordinates above are relative to the control's top-left corner.
//
// Threads: input and the application's calls on the UI thread, animation ticks possibly on
// the timer's thread; one lock guards the items and the animation state, and notifications
// are sent after it is released.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "vkui/controls/MPanel.h"

namespace VKUI {

class VekoraDevList : public MPanel {
public:
    static constexpr unsigned kUpButton = 20;
    static constexpr unsigned kDownButton = 21;
    static constexpr int kPitch = 140;
    // Move directions (GetMoveType).
    enum : int { kNone = 0, kToPrevious = 1, kToNext = 2 };

    VekoraDevList(MObject* parent, unsigned id, CRect rect, int visible = 1);
    ~VekoraDevList() override;

    const wchar_t* GetClassNameW() const override { return L"VekoraDevList"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    void SetControlRect(CRect rect) override;
    int OnControlTimer() override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlScroll(int bar, unsigned direction, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int SetControlFocus(int focus) override;
    void Inspect(InspectState& out) const override;

    // Appends a device; the tag and data mean nothing to the control. Returns its index.
    int AddDeviceItem(const wchar_t* name, int tag, const wchar_t* imagePath, long data);
    bool SetItemImage(int index, const wchar_t* imagePath);
    void ClearDeviceList();
    void SetCurrentIndex(int index);
    int GetCurrentIndex() const;
    int GetTargetIndex() const;
    int GetMoveType() const;
    int GetItemCount() const;
    CString GetItemName(int index) const;
    int GetItemTag(int index) const;
    long GetItemData(int index) const;
    int GetHoverItem() const;
    bool IsAnimating() const;
    int GetAnimateOffset() const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    struct DeviceItem {
        CString name;
        int tag = 0;
        CString path;
        std::shared_ptr<Image> image;
        int width = 0;
        int height = 0;
        long data = 0;
    };
    void Load(DeviceItem& item);
    void LayoutButtons();
    int Wrap(int index) const;
    // The row under a point: -1 previous, 0 current, 1 next, or 2 for none.
    int RowAt(CPoint pt) const;
    // Starts a move to `target` in `direction` (lock held).
    void StartMove(int target, int direction);
    void Step(int direction);

    mutable std::recursive_mutex lock_;
    std::vector<DeviceItem> items_;
    int current_ = 0;
    int target_ = 0;
    int hover_ = -1;
    int hoverDirection_ = kNone;
    int moveDirection_ = kNone;
    bool animating_ = false;
    int offset_ = 0;
    int speed_ = 0;
};

}  // namespace VKUI
