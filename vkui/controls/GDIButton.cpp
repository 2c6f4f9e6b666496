/*
 * A push button that differs from MButton only in drawing its title through DrawGdiText; it is
 * registered under its class name and always created enabled.
 */
#include "vkui/controls/GDIButton.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"GDIButton", [](const ControlArgs& a) -> MControl* {
    return new GDIButton(a.parent, a.id, a.rect, a.title, a.p1, 1);
});
}  // namespace

GDIButton::GDIButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                     int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

void GDIButton::DrawTitle(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                          const FontSpec& font, unsigned format) {
    // Takes the area, colour and format chosen by the caller and changes only how the text is
    // rendered.
    DrawGdiText(hdc, area, text, colour, font, format);
}

}  // namespace VKUI
