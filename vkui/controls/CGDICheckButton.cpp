/*
 * A check box that differs from CCheckButton only in how its title is drawn: DrawTitle passes the
 * title's area, text, colour, font and format straight to DrawGdiText. The factory builds it with
 * p1 as its visibility and always enabled.
 */
#include "vkui/controls/CGDICheckButton.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CGDICheckButton", [](const ControlArgs& a) -> MControl* {
    return new CGDICheckButton(a.parent, a.id, a.rect, a.title, a.p1, 1);
});
}  // namespace

CGDICheckButton::CGDICheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                                 int visible, int enabled)
    : CCheckButton(parent, id, rect, title, visible, enabled) {}

void CGDICheckButton::DrawTitle(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                                const FontSpec& font, unsigned format) {
    DrawGdiText(hdc, area, text, colour, font, format);
}

}  // namespace VKUI
