// VekoraKeyboardCtrl: the picture of the connected keyboard with one clickable item per key.
//
// What it owns. A vector of KEY_INFO items in insertion order (the application fills it from
// its layout tables and keeps reading and writing the items through GetKeyItems(); the
// control deletes them), the keyboard picture, the key highlight picture, the tooltip window
// (CKeyboardTips, created on first use), and two private bitmaps of its own size: the base
// layer (what lies beneath, the background colour and the keyboard picture) and the cache
// (the base plus every key's overlay and the drag frame), which DrawControl copies to the
// window.
//
// Repainting. Every key remembers how it was last painted (colour, checked, hovered, current,
// tip). A state change asks the window to repaint only the changed key's area; at paint time
// the control compares each key with what it painted, restores the base layer under the
// changed keys and draws the overlays that touch those areas again. An application that
// writes colours straight into the items (the live preview) calls RedrawChangedKeys(): a
// frame where nothing changed paints nothing at all. Mode, picture and size changes re-render
// the whole cache.
//
// Coordinate spaces. The control's rect is in client coordinates of the hosting window, like
// every control. Key rectangles are in control coordinates (relative to the control's
// top-left corner): AddKeyItem adds the key position offset, and hit-testing and the frame
// selection add the control's position. The background rectangle is in control coordinates.
// Tooltips are placed in screen coordinates.
//
// Threads. Input, painting and the application's calls run on the UI thread; the slide
// animation is ticked by the animation timer, which may run on its own thread. One recursive
// lock guards the items and all drawing state. Notifications and repaint requests are made
// after the lock is released, so a tick never holds the item lock while it waits for the paint
// manager's lists (which a paint holds while it waits for the item lock).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "vkui/controls/MPanel.h"

namespace VKUI {

class CKeyboardTips;

struct KEY_INFO {
    int index = 0;              // position in the vector at insertion
    unsigned long keyCode = 0;  // the key by which all per-key operations find the item
    CString name;               // the key's name
    CString desc;               // tooltip title
    CString tip1;               // first tip text
    CString tip2;               // second tip text: the assignment label
    CRect rect;                 // control coordinates
    int checked = 0;            // 1 while the key is in the selection
    unsigned long color = 0;    // COLORREF, 0 = none
};

class VekoraKeyboardCtrl : public MPanel {
public:
    // Notification codes sent to the owner: (id, code, item index, key code).
    enum : unsigned {
        kNotifyLeftDown = 1,
        kNotifyLeftUp = 2,
        kNotifyRightUp = 5,
        kNotifyFrameDone = 24,
    };
    // Drawing modes of SetKeyboardType.
    enum : unsigned { kKeyMode = 1, kLightMode = 2, kMusicMode = 3 };

    VekoraKeyboardCtrl(MObject* parent, unsigned id, CRect rect, int visible = 1);
    ~VekoraKeyboardCtrl() override;

    const wchar_t* GetClassNameW() const override { return L"VekoraKeyboardCtrl"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    void SetControlRect(CRect rect) override;
    void SetControlVisible(int visible) override;
    int OnControlTimer() override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlRButtonDown(unsigned flags, CPoint pt) override;
    int OnControlRButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int SetControlFocus(int focus) override;
    void Inspect(InspectState& out) const override;

    // ---- Items ----------------------------------------------------------------------------
    // Adds a key; rect is offset by the key position offset. Returns the new item's index.
    int AddKeyItem(const wchar_t* name, const wchar_t* text, unsigned long keyCode, CRect rect);
    void SetKeyPosition(int x, int y);
    CPoint GetKeyPosition() const;
    void ClearItem();
    // A copy of the item pointers; the items stay owned by the control.
    std::vector<KEY_INFO*> GetKeyItems();
    int GetItemCount() const;

    // ---- Colours, checks, tips -------------------------------------------------------------
    void SetKeyColor(unsigned long keyCode, unsigned long colour);
    void SetAllSelectColor(unsigned long colour);
    void ResetAllItemColor();
    void ResetAllItemCheck(int value);
    void SetKeyCheck(unsigned long keyCode, int value);
    int GetCheckItemCount() const;
    void SetTipKey(unsigned long keyCode, CString tip1, CString tip2);
    void ResetTipKey();
    void SetKeyDesc(unsigned long keyCode, CString text);
    // Repaints exactly the keys whose colour, check, hover, current or tip state differs from
    // what was painted last (colours written directly into the items included). Returns the
    // number of such keys; 0 means nothing is repainted.
    int RedrawChangedKeys();

    // ---- Pictures and modes ----------------------------------------------------------------
    // Missing pictures leave the control without them; it still draws its keys.
    void SetKeyboardImage(CString file);
    void SetKeyBkgImage(CString file);
    void SetKeyboardBkgColor(unsigned long colour, CRect rect);
    void SetKeyboardType(unsigned int mode);
    unsigned GetKeyboardType() const;
    CSize GetKeyboardImageSize() const;
    // Slide animation: 1 slides the picture down into place, 2 up; 0 does nothing.
    void SeAnimateType(unsigned int type);
    bool IsAnimating() const;
    int GetAnimateOffset() const;

    // ---- Selection state ---------------------------------------------------------------------
    // Ends any frame drag.
    void SetDownPoint(CPoint pt);
    unsigned long GetCurrentKeyValue() const;
    int GetCurrentItem() const;
    int GetHoverItem() const;
    bool IsDragging() const;
    // The drag frame in client coordinates (empty when too small or not dragging).
    CRect GetFrameRect() const;
    void EnableFrameSelect(int on);
    void EnableKBTips(bool on);
    void EnbableNewLayout(int on);

    // ---- Tooltip ---------------------------------------------------------------------------
    void SetTips(KEY_INFO* item, CRect rect, bool show);
    CKeyboardTips* GetTipsWindow() const { return tips_.get(); }

    // What painting did, for tests and benchmarks.
    struct RenderStats {
        std::uint64_t fullRenders = 0;
        std::uint64_t partialRenders = 0;
        std::uint64_t keysRepainted = 0;  // keys re-rendered by partial renders
    };
    RenderStats GetRenderStats() const;

private:
    // How a key was (or is to be) painted; a difference means the key needs repainting.
    struct KeyLook {
        unsigned long color = 0;
        bool checked = false;
        bool hovered = false;
        bool current = false;
        bool tipped = false;
        bool operator==(const KeyLook&) const = default;
    };
    enum class DragButton { None, Left, Right };

    // All private helpers expect the item lock to be held unless they say otherwise.
    KeyLook LookOf(int index) const;
    CRect ItemClientRect(const KEY_INFO& item) const;
    // Where a key's overlays may draw (client coordinates, clipped to the control).
    CRect ItemPaintArea(int index) const;
    int HitTest(CPoint pt) const;
    int FindItem(unsigned long keyCode) const;
    // Requests a repaint of these client rects (without the lock).
    void RequestRepaint(const std::vector<CRect>& areas);
    // The areas a partial render must refresh: keys whose look changed, and pending areas.
    std::vector<CRect> ChangedAreas() const;
    void FullRepaint();
    void ApplyFrameSelection();
    // Ends a running drag; the frame's area is repainted with the next changed keys.
    void EndDrag();
    void UpdateTip(int index);
    void HideTip();
    int Nearest(int from, unsigned vk) const;
    void Notify(unsigned code, int index, unsigned long keyCode);

    // Drawing (VekoraKeyboardCtrlDraw.cpp).
    void RenderAll(HDC& target, double scale);
    void RenderAreas(const std::vector<CRect>& areas);
    void RenderBase(HDC base);
    void DrawItem(HDC dc, int index) const;
    void DrawDragFrame(HDC dc) const;
    bool AnimatingLocked() const { return animating_; }

    mutable std::recursive_mutex lock_;
    std::vector<KEY_INFO*> items_;
    std::vector<KeyLook> painted_;
    std::vector<CRect> pendingAreas_;
    std::shared_ptr<Image> keyboardImage_;
    CString keyboardImagePath_;
    CSize keyboardImageSize_;
    std::shared_ptr<Image> keyImage_;
    CString keyImagePath_;
    CSize keyImageSize_;
    CPoint keyOffset_{50, 40};
    unsigned long bkgColor_ = 0x00646464;
    CRect bkgRect_;
    unsigned mode_ = kKeyMode;
    int hover_ = -1;
    int current_ = -1;
    unsigned long currentKey_ = 0;
    bool tipsEnabled_ = true;
    int frameSelect_ = 1;
    int noneMode_ = 0;
    bool dragging_ = false;
    CPoint downPoint_;
    CPoint lastPoint_;
    DragButton dragButton_ = DragButton::None;
    unsigned animateType_ = 0;
    int animateOffset_ = 0;
    int animateSpeed_ = 0;
    bool animating_ = false;
    std::unique_ptr<CKeyboardTips> tips_;
    std::unique_ptr<DC> base_;
    double cacheScale_ = 1.0;
    CSize cacheSize_;
    RenderStats stats_;
};

}  // namespace VKUI
