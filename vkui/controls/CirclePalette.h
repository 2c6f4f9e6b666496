// CirclePalette: the colour wheel. The user presses or drags on the wheel; the colour under
// the thumb becomes the selected colour, taken from the wheel's own picture
// ("img_circlepalette.png", stretched over the control) and never read back from the screen,
// so it works on any desktop and at any scale. Without a picture the wheel draws, and picks
// from, a hue/saturation wheel of its own (lightness 0.5).
//
// Rules. Only points within 76 pixels of the centre move the thumb (a press farther out
// re-sends the previous colour). A press sends code 27 (0, colour); a drag moves the thumb in
// steps of more than 5 pixels (past the rim it follows the pointer along the rim); the release
// re-sends code 27 when the colour changed since the last notification (or the release is far
// from the thumb). Arrow keys move the thumb of a focused wheel by 2 pixels and send code 27.
// Colours are COLORREF values. Coordinates are client coordinates of the hosting window.
// UI thread only.
#pragma once

#include <memory>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class CirclePalette : public MControlFont {
public:
    static constexpr int kRadius = 76;
    static constexpr unsigned kNotifyColour = 27;

    CirclePalette(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~CirclePalette() override;

    const wchar_t* GetClassNameW() const override { return L"CirclePalette"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int SetControlFocus(int focus) override;
    void Inspect(InspectState& out) const override;

    // Stores the colour and repaints; the thumb stays where it is.
    void SetSelectColor(COLORREF colour);
    COLORREF GetSelectColor() const { return selected_; }
    // Moves the thumb to (x, y) when the point is accepted; the colour under it becomes the
    // selected colour. Returns 1 when the thumb moved.
    int MoveThumbPos(int x, int y);
    CRect GetThumbRect() const { return thumb_; }
    CPoint GetLastThumbPoint() const { return lastThumb_; }
    // 0 idle, 1 hover over the thumb, 2 dragging.
    int GetPressState() const { return press_; }
    // Truncated Euclidean distance.
    static int GetDistanse(CPoint a, CPoint b);

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    // Whether a press at pt may move the thumb.
    virtual bool Accepts(CPoint pt) const;
    // Where a drag to pt puts the thumb (pt itself when accepted).
    virtual CPoint DragTarget(CPoint pt) const;
    // Called after every thumb move.
    virtual void ThumbMoved() {}
    // The picture colours are picked from: the wheel picture, or the drawn stand-in.
    virtual const Image* SourceImage();
    void Notify();

    COLORREF selected_ = 0x0000FF;
    COLORREF notified_ = 0x0000FF;
    CRect thumb_;
    CPoint lastThumb_;
    int press_ = 0;
    bool fromInside_ = false;

private:
    // The colour of the source picture under pt; false where it has none (transparent).
    bool Sample(CPoint pt, COLORREF& out);
    std::unique_ptr<Image> standIn_;
    double standInScale_ = 1.0;
};

}  // namespace VKUI
