// VekoraDriver: the window program. One instance per user (a later start raises the running
// window and ends with 0), the interface language, the data folder, then the main window and
// its loop. The application core, with the device manager, is started by the window.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "app/features/text/LocalText.h"
#include "app/platform/instance/SingleInstance.h"
#include "app/platform/instance/x11/WindowActivation.h"
#include "app/store/Folders.h"
#include "app/store/Settings.h"
#include "app/ui/MainControls.h"
#include "app/ui/VekoraDlg.h"
#include "vkui/core/ControlInspector.h"
#include "vkui/platform/Platform.h"

namespace {

// SIGTERM (a session that logs out, `kill`), SIGINT (Ctrl+C in a terminal) and SIGHUP end the
// program as its "Exit" does: the running core flow finishes, nothing is left half-sent. They
// are blocked before any thread starts, so every thread inherits the mask and they arrive only
// through this descriptor, read by the event loop. Programs we start get an empty mask.
int BlockExitSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    if (pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0)
        return -1;
    return signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

}  // namespace

int main() {
    using namespace vekora;

    const int exitSignals = BlockExitSignals();
    VekoraDlg* window = nullptr;
    auto instance =
        SingleInstance::Claim(ShowRequestFromEnvironment(), [&window](const ShowRequest& request) {
            if (window)
                window->RaiseFromRequest(request);
        });
    switch (instance->GetRole()) {
        case SingleInstance::Role::Secondary:
            if (!instance->Answered())
                std::fprintf(stderr, "VekoraDriver: %s\n", instance->Error().c_str());
            return 0;
        case SingleInstance::Role::Unguarded:
            std::fprintf(stderr, "VekoraDriver: running without the single-instance guard: %s\n",
                         instance->Error().c_str());
            break;
        case SingleInstance::Role::Primary:
            break;
    }

    SetCurrentLanguage(StartupLanguage());
    // Without the folder the program still runs; the store reports each failed write.
    if (const StoreResult made = CreateFolderPath(DatabaseFolder()); !made.ok())
        std::fprintf(stderr, "VekoraDriver: %s\n", made.reason().c_str());

    VKUI::Platform& platform = VKUI::Platform::Get();
    VKUI::ControlInspector::StartFromEnvironment();
    if (instance->Fd() >= 0)
        platform.WatchFd(instance->Fd(), POLLIN, [&instance](unsigned) { instance->Dispatch(); });

    auto dialog = std::make_unique<VekoraDlg>();
    window = dialog.get();
    if (!dialog->CreateMain()) {
        std::fprintf(stderr, "VekoraDriver: the window cannot be created\n");
        return 1;
    }
    int signalWatch = 0;
    if (exitSignals >= 0) {
        signalWatch = platform.WatchFd(exitSignals, POLLIN, [exitSignals, &window](unsigned) {
            signalfd_siginfo info;
            bool received = false;
            while (read(exitSignals, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
                received = true;
            // The tray's "Exit" takes the same way: a posted message the loop hands to the window.
            if (received && window)
                window->PostMessageW(msg::kQuit, 0, msg::kQuitCode);
        });
    }
    dialog->ShowModal(VKUI::SW_SHOW);
    const int code = dialog->ExitCode();
    window = nullptr;
    dialog.reset();
    if (signalWatch > 0)
        platform.UnwatchFd(signalWatch);
    if (exitSignals >= 0)
        close(exitSignals);
    return code;
}
