// A scroll bar: a range, a position in it, a page and a step, shown as a thumb that slides
// along a track. The bar belongs to a container (its parent, the "owner") and never moves
// content itself: when the user drags the thumb or presses the track, the bar repaints its
// owner and tells it the new position with code 8 (wParam = position). The owner reads the
// position back and turns it into a pixel offset.
//
// Geometry, along the bar's axis (y for a vertical bar, x for a horizontal one), in client
// coordinates of the hosting window: `a` is the arrow size (0 unless SetArrowSize gives one
// arrow child at each end, ids 4/5 vertical, 6/7 horizontal), the track is the bar without its
// arrows (length d), the thumb is at least 100 pixels long where the track allows, and the
// thumb's offset in the track is position / range of the free track length. The bar is active
// (has a thumb) only while its page is smaller than its range; a page of 0 means "the bar's own
// length" (or a tenth of the range when the range is ten times longer than the bar).
//
// State image: the manager's numbered scroll-bar resource (4 frames: normal, hover, dragging,
// disabled) or a one-frame skin picture; each frame is the thumb, stretched along the axis
// with its ends kept. Without any picture a rounded grey thumb is drawn.
// Runs on the UI thread only.
#pragma once

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MScroll : public MControlFont {
public:
    MScroll(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MScroll() override;

    const wchar_t* GetClassNameW() const override { return L"MScroll"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlLButtonDblClk(unsigned flags, CPoint pt) override;

    // ---- Slots of the scroll bar ------------------------------------------------------------
    // Moves the thumb by delta pixels along the track (clamped), recomputes the position from
    // it and, when the position changed, repaints the owner and sends it code 8.
    virtual void MoveRange(int delta);
    // Lays the thumb out from range, position and page (no repaint).
    virtual void SetRange();
    // Lays the thumb out and repaints the bar.
    virtual void SetRangeEx();

    // ---- Values ---------------------------------------------------------------------------------
    // A negative range counts as 0. The position is clamped to the new range, or reset to 0
    // when SetResetPosOnRange(1) was called.
    void SetScrollMaxRange(int range);
    int GetScrollMaxRange() const { return range_; }
    // Sets the position (clamped to 0..range) and repaints the bar.
    void SetScrollCurrentPos(int pos);
    // The same, and, when the position changed, repaints the owner and sends it code 8 as if
    // the user had moved the thumb.
    void SetScrollCurrentPosEx(int pos);
    int GetScrollCurrentPos() const { return pos_; }
    // page 0 means the bar's own length; a step of 0 or less keeps the current step.
    void SetScrollSize(int page, int step);
    int GetScrollPage() const { return page_; }
    int GetScrollStep() const { return step_; }
    void SetScrollInfo(int range, int pos, int page, int step);
    // Moves the position by n steps, clamped to 0..range; true when it changed. No repaint.
    bool ScrollRow(int n);
    void SetResetPosOnRange(int on) { resetOnRange_ = on; }
    int IsChangeing() const { return dragging_; }
    // True while the page is smaller than the range (the bar has a thumb).
    bool IsScrollActive() const;

    // ---- Geometry -------------------------------------------------------------------------------
    // Arrow size a: 0 (default) means no arrows; otherwise an arrow child of a x a pixels at
    // each end steps the position by one step per press.
    void SetArrowSize(int size);
    int GetArrowSize() const { return arrow_; }
    // The thumb in client coordinates (empty while inactive).
    CRect GetThumbRect() const { return thumb_; }
    // 0 normal, 1 hover (pointer on the thumb), 2 dragging, 3 disabled.
    int GetState() const { return state_; }

protected:
    virtual bool IsVertical() const = 0;
    // The picture of the thumb: the manager's resource id for this orientation (4 frames),
    // else this skin file (1 frame).
    virtual unsigned ResourceId() const = 0;
    virtual const wchar_t* SkinFile() const = 0;
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    friend class ScrollArrow;
    int AxisStart() const;
    int AxisLength() const;
    int AxisOf(CPoint pt) const;
    int EffectivePage() const;
    int ThumbLength(int track) const;
    void SetThumbStart(int start);
    void SetState(int state);
    // Tells the owner about a position the user chose.
    void NotifyOwner();
    void LayoutArrows();
    void LoadThumbImage();

    int range_ = 1000;
    int pos_ = 0;
    int page_ = 0;
    int step_ = 10;
    int resetOnRange_ = 0;
    int dragging_ = 0;
    int grabOffset_ = 0;  // pointer position minus thumb start at the press
    int arrow_ = 0;
    int state_ = 0;
    CRect thumb_;
};

}  // namespace VKUI
