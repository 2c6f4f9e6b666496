// RawInputTracker: turns the raw key and button events of the X server into the recorder's
// events, and keeps what is held down.
//
// X reports a release for every key the server thinks was let go, which includes releases of
// keys pressed before we listened and, with synthetic input, the same release twice. The
// tracker passes a release on only for a key (or button) it saw pressed or was told was held
// when reading began, and exactly once. Presses always pass (a held key's auto-repeat is
// recorded, as the recorder wants). The wheel (X buttons 4 to 7) has no release: each notch is
// one mouse event with nothing to record.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "app/features/macros/RawInputEvent.h"

namespace vekora {

class RawInputTracker {
public:
    // Starts over with the keycodes and buttons held right now.
    void Reset(std::set<int> heldKeycodes, std::set<int> heldButtons);

    // A key event by X keycode. `layoutCharacter` is the uppercase character the key types in
    // the current layout without modifiers (0 when none): keys that type a character are
    // named after it.
    std::optional<RawInputEvent> Key(int keycode, bool pressed, char32_t layoutCharacter);

    // A button event by X button number (1 left, 2 middle, 3 right, 4..7 wheel, 8 back,
    // 9 forward).
    std::optional<RawInputEvent> Button(int button, bool pressed);

    bool KeyHeld(int keycode) const { return keys_.count(keycode) != 0; }

private:
    std::set<int> keys_;
    std::set<int> buttons_;
};

// The name of a key: the character it types when the layout gives one and the key is named by
// its character, else the table's name.
std::wstring KeyName(int virtualKey, char32_t layoutCharacter, const std::wstring& tableName);

}  // namespace vekora
