// FileDialogs: asking the user for a file to import or a folder to export into, without
// blocking the window.
//
// Ask() opens the dialog and returns at once; the answer arrives later from Dispatch() (the
// owner watches Fd() like every service). Backends, in the order CreateFileDialogs() tries them:
// the desktop portal's FileChooser (org.freedesktop.portal.Desktop on the session bus, which
// gives each desktop its own native dialog, also inside sandboxes), then zenity, then kdialog
// (helper programs started from an argument vector, never through a shell). A backend that is
// missing or cannot show a dialog hands the request to the next one; when none can, the answer
// is Failed with a message that names the package to install.
//
// For tests, VEKORA_FILE_CHOOSER_SCRIPT=<file> answers from a script instead (see
// ScriptedFileDialogs.h), and VEKORA_FILE_CHOOSER=portal|zenity|kdialog|none limits the choice
// to one backend.
//
// A chosen file must exist and be a regular file; a chosen folder must exist: anything else is
// reported as Failed, never handed on as a choice.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/platform/loop/EventSource.h"

namespace vekora {

enum class FileDialogKind {
    OpenFile,      // an existing file matching the filter (import)
    ChooseFolder,  // an existing folder (export)
};

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::OpenFile;
    std::string title;         // UTF-8; a default is used when empty
    std::string filterName;    // OpenFile: "Custom Key (*.xml)", "User Light(*.xml)"
    std::string pattern;       // OpenFile: "*.xml"
    std::string parentWindow;  // "x11:<hex id>" of the asking window, or empty
};

enum class FileDialogOutcome { Chosen, Cancelled, Failed };

struct FileDialogResult {
    FileDialogOutcome outcome = FileDialogOutcome::Failed;
    std::filesystem::path path;  // when Chosen
    std::string error;           // when Failed: a sentence for the user
    // Failed because this backend cannot show dialogs here (missing program, no portal); the
    // next backend is tried. Never set in what the owner receives.
    bool unavailable = false;
};

class FileDialogs : public EventSource {
public:
    using Done = std::function<void(const FileDialogResult&)>;

    // Opens a dialog. `done` runs exactly once, from Dispatch(). False (and `done` never runs)
    // while another dialog of this object is open.
    virtual bool Ask(const FileDialogRequest& request, Done done) = 0;
    // Closes the open dialog, if any; its `done` runs with Cancelled.
    virtual void CancelOpen() = 0;
    virtual bool Busy() const = 0;
    // "portal", "zenity", "kdialog", "script", "none", or the chain "portal, zenity".
    virtual std::string Name() const = 0;
};

// The file dialogs of this desktop (see above for the order and the environment variables).
std::unique_ptr<FileDialogs> CreateFileDialogs();

// Checks what a backend reports as chosen: Chosen only for an existing file (OpenFile) or
// folder (ChooseFolder); otherwise Failed with the reason.
FileDialogResult CheckChoice(FileDialogKind kind, const std::filesystem::path& path);

// The message shown when no backend can show a dialog, in the interface language.
std::string NoFileChooserMessage();

}  // namespace vekora
