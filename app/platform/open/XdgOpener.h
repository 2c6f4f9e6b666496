// XdgOpener: LinkOpener through xdg-open (xdg-utils), which hands the target to the desktop's
// default program for it.
//
// xdg-open is started from an argument vector, never a shell, with nothing of ours but the
// target: an address must be http or https and well-formed, a file must exist and be given by
// its absolute path (so neither can pass for an option). Its exit status is the answer:
// 0 opened, 2 the target does not exist, 3 no program for it, anything else a failure with what
// xdg-open said. Some desktops keep xdg-open running until the program it started ends; the
// answer then comes only when it ends.
#pragma once

#include <filesystem>
#include <vector>

#include "app/platform/loop/Poller.h"
#include "app/platform/loop/ProcessRunner.h"
#include "app/platform/open/LinkOpener.h"

namespace vekora {

class XdgOpener : public LinkOpener {
public:
    // `program`: xdg-open's path; found on PATH at each call when empty.
    explicit XdgOpener(std::filesystem::path program = {});

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;
    void Open(const std::string& target, Done done) override;

private:
    void Answer(Done done, OpenResult result);

    std::filesystem::path program_;
    Poller poller_;
    ProcessRunner runner_;
    int answerTimer_ = 0;
    std::vector<std::pair<Done, OpenResult>> ready_;
};

}  // namespace vekora
