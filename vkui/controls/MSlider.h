// A horizontal slider: a value in min..max (default 0..10) shown by a thumb on a track.
// The value is kept relative to the minimum ("progress", 0..max - min).
//
// Mouse: a press on the thumb starts dragging; a press elsewhere moves the thumb there first
// and drags when the thumb is then under the pointer. While dragging the thumb follows the
// pointer (also beyond the track's ends) and every change sends code 8 (wParam = min +
// progress); every release sends code 2 (0, 0). Keyboard (our addition): while focused,
// Left/Down and Right/Up step by one, Page Up/Down by a tenth of the range, Home/End go to
// the ends; each change sends code 8 then code 2, as a drag and release would.
//
// Pictures: the track (SetImage, stretched with rounded ends kept) and the thumb
// (SetThumbImage; its width is its height times the frame count, frames normal, hover,
// dragging). Without pictures a grey track, a filled part up to the thumb and a round thumb
// are drawn. While the value shows (SetShowText, on by default) a tip beside the pointer
// tells the value times the scale during a drag. UI thread only.
#pragma once

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MSlider : public MControlFont {
public:
    MSlider(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MSlider() override;

    const wchar_t* GetClassNameW() const override { return L"MSlider"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    int SetControlFocus(int focus) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    void Inspect(InspectState& out) const override;

    // Values above the maximum become the maximum, values below the minimum the minimum;
    // negative values are ignored. Returns the value (min + progress).
    int SetProgress(int value);
    int GetProgress() const { return min_ + progress_; }
    void SetMinProgress(int min);
    int GetMinProgress() const { return min_; }
    void SetMaxProgress(int max);
    int GetMaxProgress() const { return max_; }
    bool SetThumbImage(const wchar_t* path);
    void SetShowText(int on) { showText_ = on ? 1 : 0; }
    void SetScale(int scale) { scale_ = scale; }
    int GetState() const { return state_; }
    CRect GetThumbRect() const { return thumb_; }
    // Moves the thumb to client x; sends code 8 when the value changed.
    void MoveThumbPos(int x);

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    void LayoutThumb();
    void SetState(int state);
    // A change made by the keyboard: code 8, then code 2.
    void StepBy(int delta);
    void ShowValueTip();
    CSize ThumbSize() const;

    int min_ = 0;
    int max_ = 10;
    int progress_ = 0;
    int showText_ = 1;
    int scale_ = 1;
    int state_ = 0;
    CRect thumb_;
    CString thumbPath_;
    std::shared_ptr<Image> thumbImage_;
    int thumbFrames_ = 1;
};

}  // namespace VKUI
