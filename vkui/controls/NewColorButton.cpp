/*
 * Stores one text colour per button state, from 0 normal to 3 disabled, which TextColorFor reads
 * by state & 3. Setting the colours repaints the button.
 */
#include "vkui/controls/NewColorButton.h"

namespace VKUI {

NewColorButton::NewColorButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                               int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

void NewColorButton::SetTextButtonColor(ARGB normal, ARGB hover, ARGB pressed, ARGB disabled) {
    colours_[0] = normal;
    colours_[1] = hover;
    colours_[2] = pressed;
    colours_[3] = disabled;
    UpdateControl(1, 0);
}

}  // namespace VKUI
