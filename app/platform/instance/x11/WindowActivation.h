// Raising the running instance's window when a later start asks for it (SingleInstance).
//
// With a window manager that speaks EWMH, the window is activated through a _NET_ACTIVE_WINDOW
// request carrying the launch time of the later start (from its startup id) or, when it has
// none, the server's current time; the window manager then restores it from the taskbar or the
// desktop it sits on and gives it the focus as its focus-stealing rules allow. Without one, the
// window is mapped, raised and focused directly. A startup id is then marked complete
// ("remove" in the startup-notification protocol), so the launcher's busy feedback ends.
//
// The calls open their own connection to $DISPLAY; the window is a window of this program on
// any connection. No toolkit types: the window program passes its X window id.
#pragma once

#include <string>

#include "app/platform/instance/SingleInstance.h"

namespace vekora {

// False (with the reason in `error`) when there is no display or the window does not exist.
bool ActivateWindow(unsigned long window, const ShowRequest& request, std::string* error = nullptr);

}  // namespace vekora
