/*
 * Collects the keys for the capture dialog. Start clears both slots and enables input, and OnInput
 * puts each named keyboard event into the modifier slot or the main slot. A later event replaces
 * the earlier one in the same slot. Stop only disables input and keeps what was captured for
 * DisplayText and Assignment.
 */
#include "app/features/keys/KeyCapture.h"

#include "app/features/keys/KeyAssignments.h"
#include "app/features/keys/VirtualKeyNames.h"

namespace vekora {

bool IsCaptureModifier(int virtualKey) {
    // Only the Windows keys and the sided Shift, Ctrl and Alt range count here. Any other code,
    // the generic ones included, fills the main slot.
    return virtualKey == vk::kLeftWin || virtualKey == vk::kRightWin ||
           (virtualKey >= vk::kLeftShift && virtualKey <= vk::kRightMenu);
}

void KeyCapture::Start() {
    Clear();
    capturing_ = true;
}

void KeyCapture::Stop() {
    capturing_ = false;
}

void KeyCapture::Clear() {
    modifierKey_ = 0;
    modifierName_.clear();
    mainKey_ = 0;
    mainName_.clear();
}

void KeyCapture::OnInput(const RawInputEvent& event) {
    if (!capturing_ || event.kind != RawInputKind::Keyboard || event.name.empty()) {
        return;
    }
    if (IsCaptureModifier(event.code)) {
        modifierKey_ = event.code;
        modifierName_ = event.name;
    } else {
        mainKey_ = event.code;
        mainName_ = event.name;
    }
}

std::wstring KeyCapture::DisplayText() const {
    if (!modifierName_.empty() && !mainName_.empty()) {
        return modifierName_ + L" + " + mainName_;
    }
    return modifierName_.empty() ? mainName_ : modifierName_;
}

KeyAssignment KeyCapture::Assignment() const {
    // The default assignment is returned only when both codes are 0. A captured key that has no
    // usage still goes through MakeKeyAssignment and gets usage 0.
    if (modifierKey_ == 0 && mainKey_ == 0) {
        return MakeDefaultAssignment();
    }
    return MakeKeyAssignment(mainKey_, modifierKey_);
}

}  // namespace vekora
