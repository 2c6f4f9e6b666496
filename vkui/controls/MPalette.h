// MPalette: a hue/lightness field with a saturation bar beside it.
//
// The field occupies (left, top, right - 38, top + 150): x maps to hue
// (x - left) * 360 / width, y to lightness (y - top) * 180 / height + 20 (20..200). The bar
// lies at (right - 32, top, right - 16, top + bar height) (bar height 150 unless
// SetPalletHeight says otherwise), with its marker to its right: y maps to saturation
// (y - top) * 200 / bar height, 199 and above becoming 200. Defaults: hue 180, saturation 200,
// lightness 120.
//
// Input. A press in the field or the bar selects there and sends code 27 (0, colour) when the
// colour changed; dragging in the field moves hue and lightness without notifying and the
// release then reports the colour once (code 27) if it changed; dragging in the bar sends
// code 27 (0, 0) on every move. Arrow keys move the field's thumb of a focused palette by two
// pixels, Page Up and Page Down the saturation by 10; each reports the new colour. The thumb
// picture (SetThumbImage) has four frames: normal, hover, pressed, disabled. UI thread only.
#pragma once

#include <memory>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MPalette : public MControlFont {
public:
    static constexpr unsigned kNotifyColour = 27;

    MPalette(MObject* parent, unsigned id, CRect rect, int visible = 1);
    ~MPalette() override;

    const wchar_t* GetClassNameW() const override { return L"MPalette"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int SetControlFocus(int focus) override;
    void Inspect(InspectState& out) const override;

    // HSL(hue / 360, saturation / 200, lightness / 200).
    COLORREF GetSelectColor() const;
    // Takes the colour's hue, saturation and lightness and places the thumbs on them.
    void SetSelectColor(COLORREF colour);
    bool SetThumbImage(const wchar_t* path);
    void SetPalletHeight(int height);
    int GetPalletHeight() const { return barHeight_; }
    int GetHue() const { return hue_; }
    int GetSaturation() const { return saturation_; }
    int GetLightness() const { return lightness_; }
    // Client rectangles of the field and the bar, and the field thumb's client point.
    CRect GetFieldRect() const;
    CRect GetBarRect() const;
    CPoint GetThumbPoint() const { return thumb_; }

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    enum class Drag { None, Field, Bar };
    void SelectInField(CPoint pt);
    void SelectInBar(CPoint pt);
    void PlaceThumb();
    void Report();
    void RebuildField();
    void RebuildBar();

    int hue_ = 180;
    int saturation_ = 200;
    int lightness_ = 120;
    int barHeight_ = 150;
    CPoint thumb_;
    Drag drag_ = Drag::None;
    COLORREF notified_ = 0;
    std::shared_ptr<Image> thumbImage_;
    int thumbWidth_ = 0;
    int thumbHeight_ = 0;
    std::unique_ptr<Image> field_;
    int fieldSaturation_ = -1;
    std::unique_ptr<Image> bar_;
    int barHue_ = -1;
    int barLightness_ = -1;
};

}  // namespace VKUI
