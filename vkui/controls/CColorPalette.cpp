/*
 * A colour picker panel. InitControl builds its children once: an MPalette, a new and an original
 * swatch, R, G, B and hex labels and edits from the factory, and rows of preset swatches. Every
 * change goes through Show, which stores colour_ and passes it to the palette, the new swatch and
 * every edit except the control it came from, so the text being typed is not rewritten. OnMessage
 * sends child notifications to Show; SetSelectColor also sets the original colour.
 */
#include "vkui/controls/CColorPalette.h"

#include <cwchar>
#include <cwctype>

#include "vkui/controls/CColorButton.h"
#include "vkui/controls/CColorSelect.h"
#include "vkui/controls/MPalette.h"
#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"

namespace VKUI {

namespace {
MControl* CreateCColorPalette(const ControlArgs& a) {
    return new CColorPalette(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"CColorPalette", &CreateCColorPalette);

const wchar_t* const kPaletteGroup = L"clr_palette_group";
const wchar_t* const kSelectionGroup = L"clr_sel_group";
constexpr int kPresetTop = 160;
constexpr int kSwatch = 20;
constexpr int kGap = 4;
constexpr ARGB kLabelColour = 0xFF646464;
constexpr ARGB kValueColour = 0xFF373737;
}  // namespace

CColorPalette::CColorPalette(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible),
      fields_{{{L"R", {250, 70, 262, 90}, {264, 70, 304, 90}},
               {L"G", {250, 94, 262, 114}, {264, 94, 304, 114}},
               {L"B", {250, 118, 262, 138}, {264, 118, 304, 138}},
               {L"#", {250, 142, 262, 162}, {264, 142, 320, 162}}}} {
    scrollEnabled_ = 0;
}

// Field and child rects are given relative to the panel; At moves them into the panel's
// coordinates.
CRect CColorPalette::At(const CRect& r) const {
    CRect out = r;
    out.OffsetRect(rect_.left, rect_.top);
    return out;
}

void CColorPalette::InitControl(PaintManager* manager) {
    // Children are created only once, and only when a manager is given.
    if (manager && !palette_) {
        palette_ = new MPalette(this, kPaletteId, At({0, 0, 238, 150}));
        AddControl(palette_);
        newSwatch_ = new CColorButton(this, kNewColourId, At({250, 0, 290, 28}));
        originalSwatch_ = new CColorButton(this, kOriginalColourId, At({250, 30, 290, 58}));
        // Both swatches share one group, so only one can show the checked ring.
        for (CColorButton* s : {newSwatch_, originalSwatch_}) {
            s->SetGroupName(kSelectionGroup);
            AddControl(s);
        }
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            Field& f = fields_[i];
            // Labels and fields come from the factory; missing classes leave them drawn here.
            f.labelControl = ControlFactory::Create(
                L"MText",
                {this, kFirstLabelId + static_cast<unsigned>(i), At(f.label), f.name, 1, 1, true});
            f.edit = ControlFactory::Create(
                L"MEdit",
                {this, kFirstFieldId + static_cast<unsigned>(i), At(f.value), L"", 1, 1, true});
            for (MControl* c : {f.labelControl, f.edit})
                if (c)
                    AddControl(c);
        }
        const auto& presets = CColorSelect::Presets();
        // Example: width 238 gives (238 + 4) / 24 = 10 per row, so preset 13 sits at column 3, row
        // 1: x 72, y 184.
        int perRow = std::max(1, (rect_.Width() + kGap) / (kSwatch + kGap));
        for (std::size_t i = 0; i < presets.size(); ++i) {
            int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
            int x = col * (kSwatch + kGap), y = kPresetTop + row * (kSwatch + kGap);
            auto* swatch = new CColorButton(this, kFirstPresetId + static_cast<unsigned>(i),
                                            At({x, y, x + kSwatch, y + kSwatch}));
            swatch->SetColor(presets[i]);
            swatch->SetGroupName(kPaletteGroup);
            AddControl(swatch);
        }
    }
    // Base initialisation runs after the children are added; the thumb image and the colour are
    // set after it.
    MPanel::InitControl(manager);
    if (palette_) {
        palette_->SetThumbImage(L"img_palette_thumb.png");
        SetSelectColor(colour_);
    }
}

CString CColorPalette::ComponentText(int field) const {
    wchar_t text[8];
    switch (field) {
        case 0:
            return std::to_wstring(GetRValue(colour_));
        case 1:
            return std::to_wstring(GetGValue(colour_));
        case 2:
            return std::to_wstring(GetBValue(colour_));
        default:
            // Six hex digits without '#'; the 8-wide buffer holds them and the terminator.
            std::swprintf(text, 8, L"%02X%02X%02X", GetRValue(colour_), GetGValue(colour_),
                          GetBValue(colour_));
            return text;
    }
}

bool CColorPalette::ParseField(int field, const CString& text, COLORREF& out) const {
    if (text.empty())
        return false;
    if (field == 3) {
        // An optional leading '#' is dropped, then exactly six hex digits are needed.
        CString hex = text[0] == L'#' ? text.substr(1) : text;
        if (hex.size() != 6)
            return false;
        unsigned v = 0;
        for (wchar_t c : hex) {
            if (!std::iswxdigit(c))
                return false;
            v = v * 16 + (std::iswdigit(c) ? c - L'0' : (std::towlower(c) - L'a' + 10));
        }
        out = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        return true;
    }
    unsigned v = 0;
    for (wchar_t c : text) {
        // Decimal digits only; stopping once v passes 255 keeps long input from overflowing. "300"
        // fails the check after the loop, and "2560" fails at its fourth digit.
        if (!std::iswdigit(c) || v > 255)
            return false;
        v = v * 10 + static_cast<unsigned>(c - L'0');
    }
    if (v > 255)
        return false;
    // Only the edited component is replaced; the other two come from the current colour.
    unsigned r = GetRValue(colour_), g = GetGValue(colour_), b = GetBValue(colour_);
    (field == 0 ? r : field == 1 ? g : b) = v;
    out = RGB(r, g, b);
    return true;
}

void CColorPalette::Show(COLORREF colour, const MControl* from) {
    colour_ = colour & 0xFFFFFF;
    // from names the control that caused the change, which is not written back.
    if (palette_ && from != palette_)
        palette_->SetSelectColor(colour_);
    if (newSwatch_)
        newSwatch_->SetColor(colour_);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        MControl* edit = fields_[i].edit;
        if (auto* f = dynamic_cast<MControlFont*>(edit); f && edit != from)
            f->SetTitle(ComponentText(static_cast<int>(i)).c_str());
    }
    UpdateControl(1, 0);
}

void CColorPalette::SetSelectColor(COLORREF colour) {
    original_ = colour & 0xFFFFFF;
    if (originalSwatch_)
        originalSwatch_->SetColor(original_);
    Show(original_, nullptr);
}

long CColorPalette::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    if (id == kPaletteId && code == MPalette::kNotifyColour && palette_) {
        Show(palette_->GetSelectColor(), palette_);
    } else if (id >= kFirstPresetId && code == 2) {
        Show(static_cast<COLORREF>(lParam), nullptr);
    } else if (id == kOriginalColourId && code == 2) {
        Show(original_, nullptr);
    } else if (id >= kFirstFieldId && id < kFirstFieldId + fields_.size() && code == 26) {
        int field = static_cast<int>(id - kFirstFieldId);
        COLORREF parsed;
        auto* edit = dynamic_cast<MControlFont*>(fields_[field].edit);
        if (edit && ParseField(field, edit->GetControlTitle(), parsed))
            Show(parsed, edit);
    }
    // Every message is passed on to MPanel afterwards.
    return MPanel::OnMessage(id, code, wParam, lParam);
}

void CColorPalette::Inspect(InspectState& out) const {
    out.text = L"#" + ComponentText(3);
}

void CColorPalette::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void CColorPalette::RenderControl(HDC& hdc, CRect) {
    FontSpec font = GetFontSpec();
    font.size = 12;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        // Draws the label or value text here only when the factory gave no control for it.
        if (!f.labelControl)
            MRender::DrawTextW(hdc, At(f.label), f.name, kLabelColour, font,
                               DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (!f.edit)
            MRender::DrawTextW(hdc, At(f.value), ComponentText(static_cast<int>(i)), kValueColour,
                               font, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

}  // namespace VKUI
