// BlockingFileChooser: the export and import actions' FileChooser (app/features/files) over
// FileDialogs, for code that may wait for the user: the application core, which runs on a
// thread of its own while the window stays responsive. It opens the dialog and waits for the
// answer on that thread; a dialog that fails is reported through `failed` (the window shows the
// message) and counts as cancelled.
//
// The window's own thread must not use it: there, ask FileDialogs directly and hand the answer
// to the core (e.g. ProfileTransfer::ImportFile with the chosen path).
#pragma once

#include <functional>
#include <string>

#include "app/features/files/FileChooser.h"
#include "app/platform/files/FileDialogs.h"

namespace vekora {

class BlockingFileChooser : public FileChooser {
public:
    BlockingFileChooser(FileDialogs& dialogs, std::function<void(const std::string&)> failed = {},
                        std::string parentWindow = {});

    std::optional<std::filesystem::path> ChooseFolder(const std::wstring& title) override;
    std::optional<std::filesystem::path> ChooseFile(const std::wstring& filterName,
                                                    const std::wstring& pattern) override;

    void SetParentWindow(std::string parentWindow) { parentWindow_ = std::move(parentWindow); }

private:
    std::optional<std::filesystem::path> Run(const FileDialogRequest& request);

    FileDialogs& dialogs_;
    std::function<void(const std::string&)> failed_;
    std::string parentWindow_;
};

}  // namespace vekora
