// WindowServices: the desktop services the main window uses, watched by the toolkit's event
// loop: the tray icon (whichever notification area the desktop has), the opener of links and
// user guides (xdg-open) and the file dialogs (portal, zenity or kdialog). Each runs its
// callbacks on the UI thread from the loop.
//
// Tests replace nothing here: the e2e lanes run the real services against Xvfb, a private
// bus and scripted file dialogs (VEKORA_FILE_CHOOSER_SCRIPT).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/platform/files/FileDialogs.h"
#include "app/platform/open/LinkOpener.h"
#include "app/platform/tray/TrayIcon.h"

namespace vekora {

class WindowServices {
public:
    explicit WindowServices(TrayCallbacks tray);
    ~WindowServices();
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;

    TrayIcon& Tray() { return *tray_; }
    LinkOpener& Opener() { return *opener_; }
    FileDialogs& Files() { return *files_; }
    // Whether the icon is shown somewhere (the close button then hides the window).
    bool HasTray() const;

private:
    void Watch(EventSource& source);

    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<LinkOpener> opener_;
    std::unique_ptr<FileDialogs> files_;
    std::vector<int> watches_;
};

// The program icon ("vekoradriver.ico" of the skin folder) for the tray; empty when missing.
std::vector<TrayImage> ProgramTrayImages();

}  // namespace vekora
