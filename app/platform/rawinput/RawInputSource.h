// RawInputSource: every key and mouse button of the user's session, whatever window has the
// focus, for the macro recorder and the key capture dialog.
//
// Events come as the recorder expects them (RawInputEvent of app/features/macros): Windows
// virtual-key codes with Shift, Ctrl and Alt of either side stored as the left keys, the names
// of the key-name table (or, for keys that type a character, that character in the current
// keyboard layout), mouse buttons as their flags' codes and names, and the wheel as a mouse
// event with an empty name (nothing to record). Each release comes once and only after its
// press; a key held when Start() is called reports its release. Auto-repeated presses are
// reported as presses.
//
// Reading runs between Start() and Stop() only; events arrive through Fd()/Dispatch().
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/features/macros/RawInputEvent.h"
#include "app/platform/loop/EventSource.h"

namespace vekora {

struct RawInputRecord {
    RawInputEvent event;
    // Pointer position in screen coordinates at a mouse event (the recorder compares it with
    // its stop button); valid when hasPosition.
    bool hasPosition = false;
    int rootX = 0;
    int rootY = 0;
    uint32_t time = 0;  // server time in milliseconds, 0 when unknown
};

class RawInputSource : public EventSource {
public:
    using Callback = std::function<void(const RawInputRecord&)>;

    // Begins reading. False (with Error()) when the session offers no such input.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
    virtual const std::string& Error() const = 0;
};

}  // namespace vekora
