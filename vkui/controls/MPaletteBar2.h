// MPaletteBar2: the lightness bar beside the colour wheel. It shows one hue and saturation at
// every lightness, from white (lightness 1.0) at the left edge towards black at the right,
// and yields the final colour.
//
// The bar is a 400 x 360 picture of its own: column c (0..199) holds
// HSL(hue / 360, saturation / 200, (200 - c) / 200), pure black stored as 0x000001 (so it never
// reads as "no colour"); its left 160 x 360 pixels are stretched over the control. A pick
// takes the colour from that picture at the thumb, not from the screen.
//
// Input. Dragging with the left button inside the control moves the thumb and sends code 27
// (0, 0); the release inside picks the colour under the thumb and sends code 2 (0, 0); a
// release outside changes nothing. The wheel is consumed. Left and Right move the thumb of a
// focused bar by 2 pixels and pick. The thumb point is relative to the control's top-left.
// UI thread only.
#pragma once

#include <memory>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MPaletteBar2 : public MControlFont {
public:
    static constexpr unsigned kNotifyDrag = 27;
    static constexpr unsigned kNotifyPicked = 2;

    MPaletteBar2(MObject* parent, unsigned id, CRect rect, int visible = 1);
    ~MPaletteBar2() override;

    const wchar_t* GetClassNameW() const override { return L"MPaletteBar2"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlScroll(int bar, unsigned direction, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int SetControlFocus(int focus) override;
    void Inspect(InspectState& out) const override;

    // Takes the colour's hue, saturation and lightness, puts the thumb back at (0, 0) and
    // rebuilds the bar.
    void SetSelectColor(COLORREF colour);
    COLORREF GetSelectColor() const { return selected_; }
    void SetPalletHeight(int height) { barHeight_ = height; }
    int GetPalletHeight() const { return barHeight_; }
    int GetHue() const { return hue_; }
    int GetSaturation() const { return saturation_; }
    int GetLightness() const { return lightness_; }
    CPoint GetThumbPoint() const { return thumb_; }
    // The colour the bar's picture holds under a point relative to the control.
    COLORREF ColourAt(CPoint relative);
    // HSL on the pickers' integer scale, with pure black turned into 0x000001.
    static COLORREF BarColor(int hue360, int saturation200, int lightness200);

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    // The bar picture's size, the part of it shown, and one pixel of it.
    virtual CSize BarSize() const { return {400, 360}; }
    virtual CRect BarSource() const { return {0, 0, 160, 360}; }
    virtual COLORREF BarPixel(int column, int row) const;
    // Keys that move the thumb (Left/Right here).
    virtual bool IsAxisKey(unsigned vk, int& dx, int& dy) const;
    void UpdateBarData();
    void Pick();

    int hue_ = 180;
    int saturation_ = 200;
    int lightness_ = 120;
    int barHeight_ = 150;
    CPoint thumb_;
    COLORREF selected_;
    std::unique_ptr<Image> bar_;
};

}  // namespace VKUI
