// CColorSelect: a panel of preset colour swatches ("CColorButton"s of one group) that the
// user picks from. It builds its swatches when it is attached, rows of 20 x 20 swatches 4
// pixels apart filling its width; a click checks the swatch and the panel passes the
// swatch's notification (code 2, lParam = the colour) on to its own parent unchanged.
// Swatch ids start at 100 (ids 1 and 2 belong to the panel's scroll bars).
#pragma once

#include <vector>

#include "vkui/controls/MPanel.h"

namespace VKUI {

class CColorButton;

class CColorSelect : public MPanel {
public:
    static constexpr unsigned kFirstSwatch = 100;
    static constexpr int kSwatch = 20;
    static constexpr int kGap = 4;

    CColorSelect(MObject* parent, unsigned id, CRect rect, int visible = 1);

    const wchar_t* GetClassNameW() const override { return L"CColorSelect"; }
    void InitControl(PaintManager* manager) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    void Inspect(InspectState& out) const override;

    // The preset colours (COLORREF), in swatch order.
    static const std::vector<COLORREF>& Presets();
    COLORREF GetSelectColor() const { return selected_; }
    // Checks the swatch of that colour, if there is one; the colour is kept either way.
    void SetSelectColor(COLORREF colour);
    std::vector<CColorButton*> GetSwatches() const;

private:
    COLORREF selected_ = 0xFFFFFF;
};

}  // namespace VKUI
