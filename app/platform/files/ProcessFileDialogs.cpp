/*
 * Runs zenity or kdialog as a child process through the runner and turns its exit into a file
 * dialog result. Ask builds the argument vector, starts the child and keeps the Done callback. The
 * runner's exit callback, or an early failure, passes a result to Finish. Finish queues the result
 * and arms a zero-delay timer, so the poller's descriptor wakes the owner's loop. Dispatch runs
 * the poller, which calls the runner's Dispatch when its descriptor is readable, and then hands
 * the first queued result to the callback.
 */
#include "app/platform/files/ProcessFileDialogs.h"

#include <sys/epoll.h>

#include <cstdlib>

namespace vekora {
namespace {

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? home : "/";
}

}  // namespace

ProcessFileDialogs::ProcessFileDialogs(Tool tool, std::filesystem::path program)
    : tool_(tool), program_(std::move(program)) {
    // The runner's descriptor is watched through this poller, so the one descriptor that Fd()
    // returns covers both the child's exit and the answer timer.
    poller_.Add(runner_.Fd(), EPOLLIN, [this](uint32_t) { runner_.Dispatch(); });
    // The timer's callback does nothing; arming the timer only makes Fd() readable, so that the
    // owner calls Dispatch, where the queued result is delivered.
    answerTimer_ = poller_.AddTimer([] {});
}

ProcessFileDialogs::~ProcessFileDialogs() {
    // child_ is 0 when nothing runs; a dialog still open when the object goes away is terminated.
    if (child_ > 0) {
        runner_.Terminate(child_);
    }
}

std::vector<std::string> ProcessFileDialogs::Arguments(Tool tool,
                                                       const std::filesystem::path& program,
                                                       const FileDialogRequest& request,
                                                       const std::string& home) {
    // argv[0] is the program path itself.
    std::vector<std::string> argv{program.string()};
    const bool folder = request.kind == FileDialogKind::ChooseFolder;
    if (tool == Tool::Zenity) {
        argv.push_back("--file-selection");
        argv.push_back("--modal");
        if (folder) {
            argv.push_back("--directory");
        }
        if (!request.title.empty()) {
            argv.push_back("--title=" + request.title);
        }
        // Folder dialogs take no filter. Zenity's filter reads "name | pattern": filterName
        // "Profiles" with pattern "*.json" gives "--file-filter=Profiles | *.json", and without a
        // name the pattern serves as its own name.
        if (!folder && !request.pattern.empty()) {
            const std::string name =
                request.filterName.empty() ? request.pattern : request.filterName;
            argv.push_back("--file-filter=" + name + " | " + request.pattern);
        }
        return argv;
    }
    if (!request.title.empty()) {
        argv.push_back("--title");
        argv.push_back(request.title);
    }
    const std::string x11 = "x11:";
    // rfind at position 0 tests for the prefix: a parent "x11:3a00007" becomes "--attach
    // 0x3a00007", and handles of any other kind are not passed on.
    if (request.parentWindow.rfind(x11, 0) == 0) {
        argv.push_back("--attach");
        argv.push_back("0x" + request.parentWindow.substr(x11.size()));
    }
    if (folder) {
        argv.push_back("--getexistingdirectory");
        argv.push_back(home);
    } else {
        argv.push_back("--getopenfilename");
        argv.push_back(home);
        if (!request.pattern.empty()) {
            // kdialog's filter reverses zenity's order, "pattern|name", for example
            // "*.json|Profiles".
            argv.push_back(request.pattern + "|" +
                           (request.filterName.empty() ? request.pattern : request.filterName));
        }
    }
    return argv;
}

bool ProcessFileDialogs::Ask(const FileDialogRequest& request, Done done) {
    // One request at a time: a second Ask while one is open is refused, and the open request's
    // callback is left untouched.
    if (done_) {
        return false;
    }
    done_ = std::move(done);
    request_ = request;
    cancelled_ = false;
    // An empty program_ means the tool is looked up by Name() on every request.
    const std::filesystem::path program = program_.empty() ? FindProgram(Name()) : program_;
    if (program.empty()) {
        FileDialogResult result;
        result.unavailable = true;
        result.error = Name() + " is not installed";
        // Even an immediate failure goes through Finish, so the callback is never called from
        // inside Ask.
        Finish(result);
        return true;
    }
    std::string error;
    // The exit callback runs later from the runner; it resets child_ to 0, so CancelOpen and the
    // destructor leave a finished process alone.
    child_ = runner_.Start(
        Arguments(tool_, program, request, HomeFolder()),
        [this](const ProcessExit& exit) {
            child_ = 0;
            FileDialogResult result;
            // cancelled_ is tested first, so a child killed by CancelOpen counts as cancelled
            // rather than failed; exit code 1 is the tool's own cancel.
            if (cancelled_ || (exit.exited && exit.code == 1)) {
                result.outcome = FileDialogOutcome::Cancelled;
            } else if (exit.exited && exit.code == 0) {
                // Trimmed strips the trailing newline, carriage returns and spaces from the
                // printed path before CheckChoice judges it for the request kind.
                result = CheckChoice(request_.kind, Trimmed(exit.out));
            } else {
                result.outcome = FileDialogOutcome::Failed;
                const std::string detail = Trimmed(exit.err);
                result.error = Name() + " could not show the dialog" +
                               (detail.empty() ? std::string() : ": " + detail);
            }
            Finish(result);
        },
        error);
    // A returned 0 means the program could not be started; the runner's error becomes the message
    // of an unavailable result.
    if (child_ == 0) {
        FileDialogResult result;
        result.unavailable = true;
        result.error = error;
        Finish(result);
    }
    return true;
}

void ProcessFileDialogs::CancelOpen() {
    // The result of a cancelled child still arrives through the exit callback, once the runner
    // reports its end.
    if (child_ > 0) {
        cancelled_ = true;
        runner_.Terminate(child_);
    }
}

void ProcessFileDialogs::Finish(FileDialogResult result) {
    ready_.push_back(std::move(result));
    poller_.Arm(answerTimer_, std::chrono::milliseconds(0));
}

void ProcessFileDialogs::Dispatch() {
    poller_.Dispatch();
    // Nothing to deliver yet, or no callback waiting.
    if (ready_.empty() || !done_) {
        return;
    }
    FileDialogResult result = std::move(ready_.front());
    // Only the first queued result is used; any others are dropped.
    ready_.clear();
    // done_ is moved out and reset before the call, so Busy() is false inside the callback and the
    // callback may start a new request.
    Done done = std::move(done_);
    done_ = nullptr;
    done(result);
}

}  // namespace vekora
