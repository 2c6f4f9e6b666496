/*
 * Turns CCheckButton into a radio button. Checking it through a click, a key or SetCheck(1) goes
 * through CheckInGroup, which marks this button checked and calls ResetGroupCheck. ResetGroupCheck
 * unchecks siblings of the same class whose group_ string matches. Bit value 4 in state_ marks the
 * checked look, and the low two bits keep the mouse state.
 */
#include "vkui/controls/CRadioButton.h"

#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/Siblings.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"CRadioButton", [](const ControlArgs& a) -> MControl* {
    return new CRadioButton(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
}  // namespace

CRadioButton::CRadioButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                           int visible, int enabled)
    : CCheckButton(parent, id, rect, title, visible, enabled) {}

void CRadioButton::ResetGroupCheck() {
    for (MControl* c : SiblingsOf(this)) {
        auto* other = dynamic_cast<CRadioButton*>(c);
        // Skips non-radio siblings, itself, other groups and already unchecked buttons, so only
        // buttons that change are repainted.
        if (!other || other == this || other->group_ != group_ || !other->check_)
            continue;
        other->check_ = 0;
        // Dropping everything above the low two bits removes the checked offset of 4 while keeping
        // hover/press.
        other->state_ &= 3;
        other->UpdateControl(1, 0);
    }
}

void CRadioButton::CheckInGroup() {
    if (!check_) {
        check_ = 1;
        // Adds the checked offset; a hovered state 1 becomes 5.
        state_ = (state_ & 3) + 4;
        UpdateControl(1, 0);
    }
    // Runs even when already checked, so a group with several checked buttons is corrected.
    ResetGroupCheck();
}

int CRadioButton::SetCheck(int check) {
    // A disabled radio ignores the request and reports its current check.
    if (!enabled_)
        return check_;
    if (check) {
        CheckInGroup();
        return check_;
    }
    // Unchecking goes through the base and leaves the rest of the group untouched.
    return CCheckButton::SetCheck(0);
}

void CRadioButton::OnClicked() {
    CheckInGroup();
    // A click always checks; it never toggles off.
    SendMessageW(2, 0, 0);
}

void CRadioButton::ActivateByKey() {
    CheckInGroup();
    SendMessageW(7, 0, 1);
}

void CRadioButton::DrawBackground(HDC& hdc, const CRect& rect, int state) {
    if (image_) {
        CCheckButton::DrawBackground(hdc, rect, state);
        return;
    }
    DrawFallbackCheck(hdc, BoxRect(), state, true);
}

}  // namespace VKUI
