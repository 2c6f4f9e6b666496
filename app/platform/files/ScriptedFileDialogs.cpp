/*
 * Answers file dialog requests from the lines of a script file, one line per request, and can log
 * each request. Ask decides the result at once through TakeAnswer, stores it in result_ and arms a
 * zero-delay timer. Dispatch hands result_ to the callback on a later loop turn, so the answer
 * arrives as a real dialog's would. A CancelOpen between the two calls replaces the stored result
 * with a cancellation.
 */
#include "app/platform/files/ScriptedFileDialogs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace vekora {

ScriptedFileDialogs::ScriptedFileDialogs(std::filesystem::path script, std::filesystem::path log)
    : script_(std::move(script)), log_(std::move(log)) {
    answerTimer_ = poller_.AddTimer([] {});
}

std::optional<std::string> ScriptedFileDialogs::TakeAnswer() {
    // Locked, so that a test appending answers never loses one to our rewrite.
    const int fd = ::open(script_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    ::flock(fd, LOCK_EX);
    std::string content;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        content.append(buffer, static_cast<size_t>(n));
    }
    std::optional<std::string> answer;
    // A script with no newline yields its whole content as the answer and is left empty.
    size_t end = content.find('\n');
    if (!content.empty()) {
        answer = content.substr(0, end);
        const std::string rest = end == std::string::npos ? "" : content.substr(end + 1);
        // The remaining lines are written back from offset 0 after truncation, while the lock is
        // still held.
        if (::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0) {
            [[maybe_unused]] const ssize_t w = ::write(fd, rest.data(), rest.size());
        }
    }
    ::close(fd);  // drops the lock
    // A CRLF line end is accepted: "cancel\r" becomes "cancel".
    if (answer && !answer->empty() && answer->back() == '\r') {
        answer->pop_back();
    }
    return answer;
}

bool ScriptedFileDialogs::Ask(const FileDialogRequest& request, Done done) {
    if (done_) {
        return false;
    }
    done_ = std::move(done);
    if (!log_.empty()) {
        std::ofstream log(log_, std::ios::app);
        if (request.kind == FileDialogKind::ChooseFolder) {
            log << "folder\t" << request.title << "\n";
        } else {
            log << "open-file\t" << request.title << "\t" << request.filterName << "\t"
                << request.pattern << "\n";
        }
    }
    const std::optional<std::string> answer = TakeAnswer();
    result_ = FileDialogResult{};
    if (!answer) {
        result_.error = "no scripted answer left in " + script_.string();
    } else if (*answer == "cancel") {
        result_.outcome = FileDialogOutcome::Cancelled;
    } else if (answer->rfind("fail", 0) == 0) {
        // "fail disk full" gives the message "disk full"; "fail" alone gives the default message.
        result_.error = answer->size() > 5 ? answer->substr(5) : "the dialog failed";
    } else {
        result_ = CheckChoice(request.kind, *answer);
    }
    poller_.Arm(answerTimer_, std::chrono::milliseconds(0));
    return true;
}

void ScriptedFileDialogs::CancelOpen() {
    if (done_) {
        result_ = FileDialogResult{};
        result_.outcome = FileDialogOutcome::Cancelled;
    }
}

void ScriptedFileDialogs::Dispatch() {
    poller_.Dispatch();
    // Dispatch delivers whenever a request is pending, whether or not the timer fired.
    if (!done_) {
        return;
    }
    Done done = std::move(done_);
    done_ = nullptr;
    done(result_);
}

}  // namespace vekora
