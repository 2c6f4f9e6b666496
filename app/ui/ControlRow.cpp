/*
 * Turns a ControlRow into a live toolkit control and later sets its localised title again.
 * CreateFromRow picks CreateArea or CreateControl by the row's area flag, and only controls
 * derived from MControlFont get the picture and title. RefreshRowTexts walks the same rows after a
 * language change and finds each control again by its id.
 */
#include "app/ui/ControlRow.h"

#include "app/features/text/LocalText.h"
#include "vkui/core/MControlFont.h"
#include "vkui/core/MDialog.h"

namespace vekora {

VKUI::MControl* CreateFromRow(VKUI::MDialog& dialog, const ControlRow& row) {
    // The title is looked up once and used both for creation and for SetControlTitle; textId 0
    // gives an empty title without a lookup.
    const std::wstring title = row.textId ? GetLocalText(row.textId) : std::wstring();
    VKUI::MControl* control =
        row.area ? dialog.CreateArea(row.className, row.id, row.rect, title.c_str(), 1, 1)
                 : dialog.CreateControl(row.className, row.id, row.rect, title.c_str(), 1, 1);
    if (!control)
        return nullptr;
    // Controls not derived from MControlFont keep only the title given at creation, and a picture
    // named in their row is not loaded.
    if (auto* font = dynamic_cast<VKUI::MControlFont*>(control)) {
        if (row.image)
            font->SetImage(row.image, row.frames);
        if (row.textId)
            font->SetControlTitle(title.c_str());
    }
    return control;
}

void RefreshRowTexts(VKUI::MDialog& dialog, std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        if (!row.textId)
            continue;
        // Rows whose control does not exist (GetControl gives null) or is not an MControlFont fail
        // the cast and are skipped.
        if (auto* font = dynamic_cast<VKUI::MControlFont*>(dialog.GetControl(row.id))) {
            font->SetControlTitle(GetLocalText(row.textId).c_str());
            // A new title is not repainted by itself; hidden controls repaint when shown.
            font->UpdateControl();
        }
    }
}

}  // namespace vekora
