#include "app/platform/open/XdgOpener.h"

#include <sys/epoll.h>

#include <memory>

#include "app/platform/open/MakerLinks.h"

namespace vekora {
namespace {

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

XdgOpener::XdgOpener(std::filesystem::path program) : program_(std::move(program)) {
    poller_.Add(runner_.Fd(), EPOLLIN, [this](uint32_t) { runner_.Dispatch(); });
    answerTimer_ = poller_.AddTimer([] {});
}

void XdgOpener::Open(const std::string& target, Done done) {
    std::error_code ec;
    const bool web = IsWebAddress(target);
    if (!web) {
        const std::filesystem::path file(target);
        if (!file.is_absolute()) {
            Answer(std::move(done), {false, "cannot open \"" + target + "\""});
            return;
        }
        if (!std::filesystem::is_regular_file(file, ec)) {
            Answer(std::move(done), {false, "the file " + target + " does not exist"});
            return;
        }
    }
    const std::filesystem::path program = program_.empty() ? FindProgram("xdg-open") : program_;
    if (program.empty()) {
        Answer(std::move(done),
               {false, "opening files and links needs xdg-open (the package \"xdg-utils\")"});
        return;
    }
    std::string error;
    auto shared = std::make_shared<Done>(std::move(done));
    const pid_t pid = runner_.Start(
        {program.string(), target},
        [this, shared, target](const ProcessExit& exit) {
            OpenResult result;
            if (exit.exited && exit.code == 0) {
                result.ok = true;
            } else if (exit.exited && exit.code == 2) {
                result.error = "\"" + target + "\" was not found";
            } else if (exit.exited && exit.code == 3) {
                result.error = "no program is set up to open \"" + target + "\"";
            } else {
                const std::string detail = Trimmed(exit.err);
                result.error = "\"" + target + "\" could not be opened" +
                               (detail.empty() ? std::string() : ": " + detail);
            }
            Answer(std::move(*shared), result);
        },
        error);
    if (pid == 0) {
        Answer(std::move(*shared), {false, error});
    }
}

void XdgOpener::Answer(Done done, OpenResult result) {
    ready_.emplace_back(std::move(done), std::move(result));
    poller_.Arm(answerTimer_, std::chrono::milliseconds(0));
}

void XdgOpener::Dispatch() {
    poller_.Dispatch();
    std::vector<std::pair<Done, OpenResult>> ready;
    ready.swap(ready_);
    for (auto& [done, result] : ready) {
        if (done) {
            done(result);
        }
    }
}

}  // namespace vekora
