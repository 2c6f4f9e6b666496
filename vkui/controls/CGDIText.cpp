/*
 * A label that differs from MText only in how each run of text is drawn: DrawRun uses DrawGdiText
 * with the control's font. When shadow_ is set, the run is drawn twice, first as a shadow in
 * shadowColour_.
 */
#include "vkui/controls/CGDIText.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CGDIText", [](const ControlArgs& a) -> MControl* {
    return new CGDIText(a.parent, a.id, a.rect, a.title, a.p1);
});
}  // namespace

CGDIText::CGDIText(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible)
    : MText(parent, id, rect, title, visible) {}

void CGDIText::DrawRun(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                       unsigned format) {
    if (shadow_) {
        // The shadow is offset one pixel right and down and drawn first, so the text is painted
        // over it.
        CRect s = area;
        s.OffsetRect(1, 1);
        DrawGdiText(hdc, s, text, shadowColour_, GetFontSpec(), format);
    }
    DrawGdiText(hdc, area, text, colour, GetFontSpec(), format);
}

}  // namespace VKUI
