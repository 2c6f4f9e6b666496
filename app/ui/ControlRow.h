// ControlRow: one control of a window written as data (id, toolkit class, picture, text and
// rectangle), so the window's control tables read like the layout they describe, and the one
// routine that creates such a control and gives it its picture and text.
#pragma once

#include <span>

#include "vkui/platform/Types.h"

namespace VKUI {
class MControl;
class MDialog;
}  // namespace VKUI

namespace vekora {

struct ControlRow {
    unsigned id = 0;
    const wchar_t* className = nullptr;
    // Pictures and texts are areas (drawn, never focused); everything else is a control.
    bool area = false;
    const wchar_t* image = nullptr;  // skin picture, or null
    int frames = 1;                  // frames of the picture strip
    int textId = 0;                  // localised title (0: none)
    VKUI::CRect rect;                // client pixels; empty where the rectangle is set later
};

// Creates the control (visible, enabled), loads its picture and sets its title. Null when the
// toolkit does not know the class.
VKUI::MControl* CreateFromRow(VKUI::MDialog& dialog, const ControlRow& row);

// Sets the titles of the listed controls again in the current language.
void RefreshRowTexts(VKUI::MDialog& dialog, std::span<const ControlRow> rows);

}  // namespace vekora
