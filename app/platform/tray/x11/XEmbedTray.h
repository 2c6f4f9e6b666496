// XEmbedTray: the tray icon docked in an XEmbed system tray, for desktops whose panel has no
// StatusNotifierItem host.
//
// The tray manager owns the selection _NET_SYSTEM_TRAY_S<screen>. The icon is a small window of
// ours on a connection of its own; we ask the manager to dock it (SYSTEM_TRAY_REQUEST_DOCK),
// the manager reparents it into the panel and sizes it, and we paint the icon scaled to that
// size (with the manager's 32-bit visual when it offers one, else over its background). A left
// press activates, a right release asks for the program's own menu (screen coordinates and the
// X time of the click go with both). When the manager goes away the icon window is destroyed
// (the manager's save-set would otherwise drop it on the root window) and Host() turns NoTray;
// when a new manager announces itself (MANAGER on the root window) the icon docks again.
//
// Host() is XEmbed only while the window is docked. Settled() turns true at once when no
// manager exists, else when the dock succeeded or two seconds passed without it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/platform/loop/Poller.h"
#include "app/platform/tray/TrayIcon.h"

namespace vekora {

class XEmbedTray : public TrayIcon {
public:
    // Opens its own connection to $DISPLAY. When `enabled` is false nothing is docked until
    // SetEnabled(true) (DesktopTray keeps it back while a StatusNotifierItem host shows the
    // icon).
    XEmbedTray(TrayOptions options, TrayCallbacks callbacks, bool enabled = true);
    ~XEmbedTray() override;

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;
    TrayHost Host() const override;
    bool Settled() const override;
    // The XEmbed icon has no menu of its own: the right button asks the program for its menu.
    void SetExitLabel(const std::string&) override {}

    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    // False when no X display could be opened.
    bool Connected() const;
    // The icon window while one exists (tests look for it), else 0.
    unsigned long IconWindow() const;
    // The tray manager's window, 0 when there is none.
    unsigned long ManagerWindow() const;

private:
    struct X;
    void HandleEvents();
    void FindManager();
    void Dock();
    void Withdraw();
    void Paint();
    void SetDocked(bool docked);
    void Report();
    void Kick();

    TrayOptions options_;
    TrayCallbacks callbacks_;
    std::unique_ptr<X> x_;
    Poller poller_;
    std::vector<std::function<void()>> pending_;  // callbacks run at the end of Dispatch()
    int kickFd_ = -1;
    int dockTimer_ = 0;
    bool enabled_ = true;
    bool docked_ = false;
    bool dockPending_ = false;
    TrayHost reported_ = TrayHost::NoTray;
    bool everReported_ = false;
};

}  // namespace vekora
