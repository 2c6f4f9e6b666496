// AppCoreTestApi: what the tests reach inside an AppCore: its state record, to put the core
// in a situation (a model, a connection) without a device scan.
#pragma once

#include "app/core/AppCore.h"

namespace vekora {

class AppCoreTestApi {
public:
    static AppState& State(AppCore& core) { return core.state_; }
    // What the keyboard view shows (a test sets colours for a music frame).
    static KeyboardModel& Keyboard(AppCore& core) { return core.keyboard_; }
    // Lays the window out for the state's model (its keyboard view and lists), as a scan
    // that recognised it would, without sending anything.
    static void LayOut(AppCore& core) {
        core.OpenDatabase(core.state_.model);
        core.LayOutModel();
        core.ReadStateFromStore();
    }
};

}  // namespace vekora
