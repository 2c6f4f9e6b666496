// TrayIcon: the program's icon in the desktop's notification area.
//
// The window keeps the icon while it runs: a left click (or a double click) on it shows and
// raises the window; the right button opens a menu whose one entry, "Exit", ends the program.
// Desktops show the icon in one of two ways, and DesktopTray (x11/) picks whichever exists:
// a StatusNotifierItem on the session bus, whose host may draw our menu itself from the
// dbusmenu we export, or an XEmbed system tray that docks a small window of ours. When neither
// exists (a plain GNOME session without the tray extension), Host() says so and the window
// must stay reachable some other way (its close button minimises instead of hiding).
//
// Every callback runs from Dispatch() on the owner's thread. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/platform/loop/EventSource.h"

namespace vekora {

enum class TrayHost {
    NoTray,          // no notification area: the icon is not shown anywhere
    StatusNotifier,  // registered with a StatusNotifierWatcher that has a host
    XEmbed,          // docked in an XEmbed system tray
};

const char* TrayHostName(TrayHost host);

// One size of the icon: width × height pixels, row by row, 0xAARRGGBB, not premultiplied.
struct TrayImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

struct TrayOptions {
    std::string title = "Vekora Control Hub";     // tooltip, title and window name
    std::string iconName = "vekora-control-hub";  // icon theme name, for hosts that prefer one
    std::vector<TrayImage> images;                // the icon itself, any number of sizes
    std::string exitLabel = "Exit";               // the menu's one entry, in the interface language
};

// Where and when the user clicked: screen coordinates (0, 0 when the host does not say), the
// X server time of the click (0 when unknown) and, on desktops that hand one over, a token that
// lets the window take the focus (XDG activation).
struct TrayActivation {
    int x = 0;
    int y = 0;
    uint32_t time = 0;
    std::string activationToken;
};

struct TrayCallbacks {
    // Left click or double click: show and raise the window.
    std::function<void(const TrayActivation&)> activate;
    // The host wants the program's own menu ("Exit") at this screen point.
    std::function<void(const TrayActivation&)> contextMenu;
    // "Exit" was chosen in a menu the host drew from our dbusmenu.
    std::function<void()> exit;
    // The host changed (appeared, went away, or the first probe finished).
    std::function<void(TrayHost)> hostChanged;
};

class TrayIcon : public EventSource {
public:
    // The host showing the icon now.
    virtual TrayHost Host() const = 0;
    // False while the first look for a host is still under way (Host() is NoTray meanwhile).
    virtual bool Settled() const = 0;
    // After a language change.
    virtual void SetExitLabel(const std::string& label) = 0;
};

}  // namespace vekora
