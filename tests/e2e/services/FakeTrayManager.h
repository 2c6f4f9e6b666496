// FakeTrayManager: a minimal XEmbed system tray on the test's X server. It owns
// _NET_SYSTEM_TRAY_S0, announces itself with MANAGER, and docks icons the way panels do:
// reparents them into its panel window (keeping them in its save-set), sizes them 24 × 24,
// maps them and sends XEMBED_EMBEDDED_NOTIFY. Destroying it closes its connection, as a panel
// that crashes would.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "app/platform/loop/EventSource.h"

namespace vekora::testing {

class FakeTrayManager : public EventSource {
public:
    // With `argbVisual`, the tray advertises a 32-bit visual in _NET_SYSTEM_TRAY_VISUAL.
    explicit FakeTrayManager(bool argbVisual = false);
    ~FakeTrayManager() override;

    int Fd() const override { return ConnectionNumber(dpy_); }
    void Dispatch() override;

    Window Panel() const { return panel_; }
    const std::vector<Window>& Docked() const { return docked_; }

private:
    Display* dpy_ = nullptr;
    Window panel_ = None;
    Atom opcode_ = None;
    Atom xembed_ = None;
    std::vector<Window> docked_;
};

}  // namespace vekora::testing
