// The Windows virtual key of each physical key, by its X keycode (the Linux input code + 8, as
// every X server of our time and XWayland number keys).
//
// The virtual key follows the key's position on a US keyboard, whatever layout is active: the
// keyboard plays a macro back as the HID usage of that position (VirtualKeys.h), so a key
// recorded on an AZERTY or German layout plays back as the same physical key, which types the
// same character again. Shift, Ctrl and Alt of both sides give the generic codes, as raw
// keyboard data reports them; the recorder stores them as the left keys.
#pragma once

namespace vekora {

// 0 for keycodes without a virtual key (the event then has nothing to record).
int VirtualKeyOfXKeycode(int keycode);

// True for the keys whose name is the character they type in the current layout (letters,
// digits and punctuation), rather than a fixed name ("Enter", "F5", "Num 7").
bool NamedByLayout(int virtualKey);

}  // namespace vekora
