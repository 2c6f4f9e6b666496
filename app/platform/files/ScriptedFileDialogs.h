// ScriptedFileDialogs: file dialogs answered from a script, for end-to-end tests of import and
// export (VEKORA_FILE_CHOOSER_SCRIPT=<file>).
//
// Each request takes the first line of the script and removes it from the file, so a test can
// append answers while the program runs:
//   /path/to/choice     the user chose this file or folder (checked like any choice)
//   cancel              the user cancelled
//   fail <message>      the dialog failed with this message
// An empty or missing script fails the request. When VEKORA_FILE_CHOOSER_LOG=<file> is set,
// each request is appended to it as one tab-separated line:
//   open-file <TAB> title <TAB> filter name <TAB> pattern      or      folder <TAB> title
// The answer arrives from Dispatch(), as a real dialog's would.
#pragma once

#include <filesystem>
#include <optional>

#include "app/platform/files/FileDialogs.h"
#include "app/platform/loop/Poller.h"

namespace vekora {

class ScriptedFileDialogs : public FileDialogs {
public:
    ScriptedFileDialogs(std::filesystem::path script, std::filesystem::path log = {});

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;
    bool Ask(const FileDialogRequest& request, Done done) override;
    void CancelOpen() override;
    bool Busy() const override { return static_cast<bool>(done_); }
    std::string Name() const override { return "script"; }

private:
    std::optional<std::string> TakeAnswer();

    std::filesystem::path script_;
    std::filesystem::path log_;
    Poller poller_;
    int answerTimer_ = 0;
    FileDialogResult result_;
    Done done_;
};

}  // namespace vekora
