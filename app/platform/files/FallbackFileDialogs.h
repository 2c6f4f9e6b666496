// FallbackFileDialogs: tries file-dialog backends in order, handing a request on while the
// backend tried reports it cannot show dialogs here, and answers with NoFileChooserMessage()
// when none could.
#pragma once

#include <memory>
#include <vector>

#include "app/platform/files/FileDialogs.h"
#include "app/platform/loop/Poller.h"

namespace vekora {

class FallbackFileDialogs : public FileDialogs {
public:
    explicit FallbackFileDialogs(std::vector<std::unique_ptr<FileDialogs>> backends);

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;
    bool Ask(const FileDialogRequest& request, Done done) override;
    void CancelOpen() override;
    bool Busy() const override { return static_cast<bool>(done_); }
    std::string Name() const override;

private:
    void Try(size_t index);
    void Finish(FileDialogResult result);

    std::vector<std::unique_ptr<FileDialogs>> backends_;
    Poller poller_;
    int answerTimer_ = 0;
    FileDialogRequest request_;
    size_t current_ = 0;
    bool finished_ = false;
    FileDialogResult result_;
    Done done_;
};

}  // namespace vekora
