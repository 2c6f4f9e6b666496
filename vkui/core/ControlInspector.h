// The control tree as JSON, for tests that drive a running program from outside.
//
// With VEKORA_INSPECT=<socket path> in the environment, the first window that gets a paint
// manager starts listening on that Unix socket. Every connection receives one JSON document
// describing the windows that host controls and their visible controls, then the connection
// closes (connect again for a fresh picture). Nothing listens unless the variable is set.
//
// Document: {"pid": N, "scale": S, "windows": [{"title", "name" (window class), "handle",
// "native" (X window id), "visible", "active", "rect" (screen), "controls": [{"id", "parent"
// (0 at the top level), "class", "area", "rect" (client coordinates), "screen" (screen
// coordinates), "visible", "enabled", "text", "checked", "selected"}]}]}. Rectangles are
// {"left", "top", "right", "bottom"} in logical pixels. A hidden control is left out with
// everything inside it.
//
// Threads: the socket is served from the event loop (a watched descriptor), so the tree is
// read on the UI thread like everything else that touches it.
#pragma once

#include <string>

namespace VKUI {

class PaintManager;

class ControlInspector {
public:
    // A manager that hosts a window's controls (PaintManager::Init / DestroyData).
    static void Register(PaintManager* manager);
    static void Unregister(PaintManager* manager);
    // Starts serving when VEKORA_INSPECT is set (idempotent; re-attaches to a new backend).
    static void StartFromEnvironment();
    // Stops serving and removes the socket file.
    static void Stop();
    // The document described above.
    static std::string Snapshot();
};

}  // namespace VKUI
