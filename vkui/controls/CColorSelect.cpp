/*
 * Builds and tracks a grid of preset colour swatches. InitControl creates one CColorButton per
 * entry of Presets, laid out in rows that fill the panel's width, all in one group. The selected
 * colour lives in selected_. It is set either by SetSelectColor, which also checks the matching
 * swatch, or by a swatch notification seen in OnMessage before it goes on to MPanel. Inspect
 * reports the selection as #RRGGBB text.
 */
#include "vkui/controls/CColorSelect.h"

#include <cwchar>

#include "vkui/controls/CColorButton.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
MControl* CreateCColorSelect(const ControlArgs& a) {
    return new CColorSelect(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"CColorSelect", &CreateCColorSelect);
const wchar_t* const kGroup = L"clr_select_group";
}  // namespace

CColorSelect::CColorSelect(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible) {}

const std::vector<COLORREF>& CColorSelect::Presets() {
    static const std::vector<COLORREF> kPresets = {
        RGB(255, 0, 0),     RGB(255, 128, 0),   RGB(255, 255, 0),   RGB(128, 255, 0),
        RGB(0, 255, 0),     RGB(0, 255, 128),   RGB(0, 255, 255),   RGB(0, 128, 255),
        RGB(0, 0, 255),     RGB(128, 0, 255),   RGB(255, 0, 255),   RGB(255, 0, 128),
        RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64)};
    return kPresets;
}

void CColorSelect::InitControl(PaintManager* manager) {
    // Swatches are built only once: a later InitControl finds them among the children and just
    // passes on to MPanel. Without a manager nothing is built.
    if (manager && GetSwatches().empty()) {
        // The extra gap added to the width stands for the last swatch needing no trailing gap. A
        // 92-pixel panel gives (92 + 4) / 24 = 4 per row, since 4 * 20 + 3 * 4 = 92; a panel
        // narrower than one swatch still gets 1.
        int perRow = std::max(1, (rect_.Width() + kGap) / (kSwatch + kGap));
        const auto& presets = Presets();
        for (std::size_t i = 0; i < presets.size(); ++i) {
            // With 4 per row, preset 5 lands at column 1, row 1.
            int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
            int x = rect_.left + col * (kSwatch + kGap), y = rect_.top + row * (kSwatch + kGap);
            auto* swatch = new CColorButton(this, kFirstSwatch + static_cast<unsigned>(i),
                                            CRect(x, y, x + kSwatch, y + kSwatch));
            swatch->SetColor(presets[i]);
            swatch->SetGroupName(kGroup);
            AddControl(swatch);
        }
    }
    MPanel::InitControl(manager);
}

std::vector<CColorButton*> CColorSelect::GetSwatches() const {
    std::vector<CColorButton*> out;
    for (MControl* c : GetControls())
        if (auto* swatch = dynamic_cast<CColorButton*>(c))
            out.push_back(swatch);
    return out;
}

void CColorSelect::SetSelectColor(COLORREF colour) {
    // Only the low 24 bits are kept, so the comparison below ignores the top byte of the given
    // value.
    selected_ = colour & 0xFFFFFF;
    for (CColorButton* swatch : GetSwatches())
        swatch->SetCheck(swatch->GetColor() == selected_ ? 1 : 0);
}

long CColorSelect::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    // The id test leaves out the panel's scroll bars (ids 1 and 2). Every message still goes on to
    // MPanel.
    if (id >= kFirstSwatch && code == 2)
        selected_ = static_cast<COLORREF>(lParam) & 0xFFFFFF;
    return MPanel::OnMessage(id, code, wParam, lParam);
}

void CColorSelect::Inspect(InspectState& out) const {
    // Eight characters hold '#', six hex digits and the terminator.
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", GetRValue(selected_), GetGValue(selected_),
                  GetBValue(selected_));
    out.text = text;
}

}  // namespace VKUI
