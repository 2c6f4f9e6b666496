/*
 * Gives every page its default behaviour from the Panel() table: Create() builds each row's
 * control hidden and then calls AfterCreate(), Enter() and Leave() toggle visibility,
 * RefreshTexts() resets the row texts, and notifications are declined.
 */
#include "app/ui/pages/Page.h"

#include "vkui/core/MControl.h"
#include "vkui/core/MDialog.h"

namespace vekora {

void Page::Create() {
    for (const ControlRow& row : Panel()) {
        // A row whose control is not created is skipped here.
        if (VKUI::MControl* control = CreateFromRow(host_.Dialog(), row))
            control->SetVisible(0, 0);
    }
    AfterCreate();
}

void Page::Enter() {
    ShowPanel(true);
}

void Page::Leave() {
    ShowPanel(false);
}

bool Page::OnControl(unsigned, unsigned, unsigned, long) {
    return false;
}

bool Page::OnPrivateMessage(unsigned, VKUI::WPARAM, VKUI::LPARAM) {
    return false;
}

void Page::RefreshTexts() {
    RefreshRowTexts(host_.Dialog(), Panel());
}

void Page::ShowPanel(bool show) {
    for (const ControlRow& row : Panel()) {
        // The lookup can find nothing for a row whose control was never created, so null is
        // checked.
        VKUI::MControl* control = host_.Dialog().GetControl(row.id);
        if (control && !row.rect.IsRectEmpty())
            control->SetVisible(show ? 1 : 0);
    }
}

}  // namespace vekora
