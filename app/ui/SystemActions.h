// SystemActions: what the system menu (button 46), the user guide button (38) and the three
// links of the left column (43 to 45) do. Import and export ask for a file or folder through
// the desktop's file dialog without blocking the window; the resets run on the core's thread
// ("Reset All" after ResetMsgBoxDlg says OK). Failures are shown, never dropped: a dialog
// that cannot open, a file that is not a profile, a link the desktop cannot open.
//
// Threads: UI thread; the core's work is posted through the PageHost.
#pragma once

#include <string>

#include "app/platform/open/MakerLinks.h"
#include "app/ui/pages/PageHost.h"

namespace vekora {

class WindowServices;

class SystemActions {
public:
    // System menu entries.
    static constexpr unsigned kImportProfile = 101;
    static constexpr unsigned kExportProfile = 102;
    static constexpr unsigned kResetCurrent = 103;
    static constexpr unsigned kResetAll = 105;

    SystemActions(PageHost& host, WindowServices& services) : host_(host), services_(services) {}

    void OnSystemMenu(unsigned entry);
    void OpenUserGuide();
    void OpenMakerLink(MakerLink link);

private:
    void ImportProfile();
    void ExportProfile();
    void ResetAll();
    void Open(const std::string& target);
    // "x11:<id>" of the main window, for dialogs that sit above it.
    std::string ParentWindow() const;

    PageHost& host_;
    WindowServices& services_;
};

}  // namespace vekora
