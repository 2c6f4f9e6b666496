// CColorPalette: a complete colour chooser panel built from toolkit controls when it is
// attached: an "MPalette" (hue/lightness field and saturation bar, thumb
// "img_palette_thumb.png"), a row of preset "CColorButton" swatches (group
// "clr_palette_group"), a selection group ("clr_sel_group": the new colour, and the colour
// the panel was given, which restores it when clicked), and the colour's components R, G, B
// and hex as "MText" labels with "MEdit" fields (typing a component changes the colour).
// Where the toolkit has no "MText" or "MEdit", the panel draws the labels and values itself.
//
// Every child notification goes on to the panel's parent unchanged (ids: palette 10, new
// colour 20, original colour 21, fields 30..33, labels 40..43, presets from 100). Layout,
// relative to the panel's top-left: palette (0, 0, 238, 150), selection swatches at x 250,
// components below them, presets from y 160. Colours are COLORREF values.
#pragma once

#include <array>

#include "vkui/controls/MPanel.h"

namespace VKUI {

class CColorButton;
class MPalette;

class CColorPalette : public MPanel {
public:
    enum : unsigned {
        kPaletteId = 10,
        kNewColourId = 20,
        kOriginalColourId = 21,
        kFirstFieldId = 30,
        kFirstLabelId = 40,
        kFirstPresetId = 100
    };

    CColorPalette(MObject* parent, unsigned id, CRect rect, int visible = 1);

    const wchar_t* GetClassNameW() const override { return L"CColorPalette"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    void Inspect(InspectState& out) const override;

    COLORREF GetSelectColor() const { return colour_; }
    // The colour the panel starts from (also the "original" swatch).
    void SetSelectColor(COLORREF colour);
    MPalette* GetPalette() const { return palette_; }
    // The text a component field shows: R, G, B (decimal) and hex (RRGGBB).
    CString ComponentText(int field) const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    struct Field {
        const wchar_t* name;
        CRect label;  // relative to the panel
        CRect value;
        MControl* labelControl = nullptr;
        MControl* edit = nullptr;
    };
    // Shows the colour everywhere except in the child it came from.
    void Show(COLORREF colour, const MControl* from);
    // Parses a field's text into a colour; false when it is not a valid component.
    bool ParseField(int field, const CString& text, COLORREF& out) const;
    CRect At(const CRect& relative) const;

    COLORREF colour_ = 0xFFFFFF;
    COLORREF original_ = 0xFFFFFF;
    MPalette* palette_ = nullptr;
    CColorButton* newSwatch_ = nullptr;
    CColorButton* originalSwatch_ = nullptr;
    std::array<Field, 4> fields_;
};

}  // namespace VKUI
