// ProcessFileDialogs: the file dialog of a helper program, zenity (GTK) or kdialog (KDE).
//
// The program runs from an argument vector (never a shell): the title and the filter are plain
// arguments whatever characters they hold. It prints the chosen path on standard output and
// ends with 0; 1 means the user cancelled; anything else is a failure whose standard error
// becomes the message. A program that is not installed makes the request unavailable, so the
// next backend is tried.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/platform/files/FileDialogs.h"
#include "app/platform/loop/Poller.h"
#include "app/platform/loop/ProcessRunner.h"

namespace vekora {

class ProcessFileDialogs : public FileDialogs {
public:
    enum class Tool { Zenity, Kdialog };

    // `program`: the tool's path; found on PATH at each request when empty.
    explicit ProcessFileDialogs(Tool tool, std::filesystem::path program = {});
    ~ProcessFileDialogs() override;

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;
    bool Ask(const FileDialogRequest& request, Done done) override;
    void CancelOpen() override;
    bool Busy() const override { return static_cast<bool>(done_); }
    std::string Name() const override { return tool_ == Tool::Zenity ? "zenity" : "kdialog"; }

    // The command line for a request (exposed for tests). `home` is where kdialog starts.
    static std::vector<std::string> Arguments(Tool tool, const std::filesystem::path& program,
                                              const FileDialogRequest& request,
                                              const std::string& home);

private:
    void Finish(FileDialogResult result);

    Tool tool_;
    std::filesystem::path program_;
    Poller poller_;
    ProcessRunner runner_;
    int answerTimer_ = 0;
    pid_t child_ = 0;
    bool cancelled_ = false;
    FileDialogRequest request_;
    Done done_;
    std::vector<FileDialogResult> ready_;
};

}  // namespace vekora
