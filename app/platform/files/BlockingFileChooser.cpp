/*
 * Turns the asynchronous Ask() of FileDialogs into a call that returns the choice. Run() asks,
 * then drives the dialogs' descriptor with poll() on the calling thread until the answer callback
 * has fired. ChooseFolder and ChooseFile only build the request, converting the wide strings to
 * UTF-8 and adding the parent window.
 */
#include "app/platform/files/BlockingFileChooser.h"

#include <poll.h>

#include "app/store/Utf8.h"

namespace vekora {

BlockingFileChooser::BlockingFileChooser(FileDialogs& dialogs,
                                         std::function<void(const std::string&)> failed,
                                         std::string parentWindow)
    : dialogs_(dialogs), failed_(std::move(failed)), parentWindow_(std::move(parentWindow)) {}

std::optional<std::filesystem::path> BlockingFileChooser::ChooseFolder(const std::wstring& title) {
    FileDialogRequest request;
    request.kind = FileDialogKind::ChooseFolder;
    request.title = WideToUtf8(title);
    request.parentWindow = parentWindow_;
    return Run(request);
}

std::optional<std::filesystem::path> BlockingFileChooser::ChooseFile(const std::wstring& filterName,
                                                                     const std::wstring& pattern) {
    FileDialogRequest request;
    request.kind = FileDialogKind::OpenFile;
    request.filterName = WideToUtf8(filterName);
    request.pattern = WideToUtf8(pattern);
    request.parentWindow = parentWindow_;
    return Run(request);
}

std::optional<std::filesystem::path> BlockingFileChooser::Run(const FileDialogRequest& request) {
    bool answered = false;
    FileDialogResult result;
    // The callback captures locals by reference; it runs from dialogs_.Dispatch() inside the loop
    // below, while they are still alive.
    if (!dialogs_.Ask(request, [&](const FileDialogResult& r) {
            result = r;
            answered = true;
        })) {
        return std::nullopt;  // a dialog is already open
    }
    // As long as the user needs: the dialog is theirs to close.
    while (!answered && dialogs_.Fd() >= 0) {
        pollfd p{dialogs_.Fd(), POLLIN, 0};
        if (::poll(&p, 1, -1) > 0) {
            dialogs_.Dispatch();
        }
    }
    // A Failed result is passed to failed_ and then returns nothing, just like Cancelled.
    if (result.outcome == FileDialogOutcome::Failed && failed_) {
        failed_(result.error);
    }
    if (result.outcome != FileDialogOutcome::Chosen) {
        return std::nullopt;
    }
    return result.path;
}

}  // namespace vekora
