/*
 * Chains file-dialog backends behind one FileDialogs. Ask() stores the request and Try() hands it
 * to backend 0; an answer marked unavailable moves it to the next backend, and any other answer
 * goes to Finish(). Every backend's descriptor is watched in this object's Poller, so one
 * Dispatch() drives them all. Finish() arms a zero-delay timer so the stored result reaches the
 * owner's callback from Dispatch().
 */
#include "app/platform/files/FallbackFileDialogs.h"

#include <sys/epoll.h>

#include <cstdio>

namespace vekora {

FallbackFileDialogs::FallbackFileDialogs(std::vector<std::unique_ptr<FileDialogs>> backends)
    : backends_(std::move(backends)) {
    for (auto& backend : backends_) {
        FileDialogs* raw = backend.get();
        poller_.Add(raw->Fd(), EPOLLIN, [raw](uint32_t) { raw->Dispatch(); });
    }
    answerTimer_ = poller_.AddTimer([] {});
}

std::string FallbackFileDialogs::Name() const {
    if (backends_.empty()) {
        return "none";
    }
    std::string name;
    for (const auto& backend : backends_) {
        // Joins the names in order, giving for example "portal, zenity, kdialog".
        name += (name.empty() ? "" : ", ") + backend->Name();
    }
    return name;
}

bool FallbackFileDialogs::Ask(const FileDialogRequest& request, Done done) {
    if (done_) {
        return false;
    }
    done_ = std::move(done);
    request_ = request;
    finished_ = false;
    Try(0);
    return true;
}

void FallbackFileDialogs::Try(size_t index) {
    current_ = index;
    // Past the last backend, or with none at all, the answer is Failed with the install message.
    if (index >= backends_.size()) {
        FileDialogResult result;
        result.error = NoFileChooserMessage();
        Finish(result);
        return;
    }
    backends_[index]->Ask(request_, [this, index](const FileDialogResult& result) {
        if (result.unavailable && !finished_) {
            std::fprintf(stderr, "file chooser: %s: %s\n", backends_[index]->Name().c_str(),
                         result.error.c_str());
            Try(index + 1);
            return;
        }
        Finish(result);
    });
}

void FallbackFileDialogs::CancelOpen() {
    if (!done_ || finished_) {
        return;
    }
    if (current_ < backends_.size()) {
        backends_[current_]->CancelOpen();
    } else {
        FileDialogResult result;
        result.outcome = FileDialogOutcome::Cancelled;
        Finish(result);
    }
}

void FallbackFileDialogs::Finish(FileDialogResult result) {
    if (finished_) {
        return;
    }
    finished_ = true;
    result_ = std::move(result);
    // Cleared so the owner never sees the flag that steered the fallback.
    result_.unavailable = false;
    poller_.Arm(answerTimer_, std::chrono::milliseconds(0));
}

void FallbackFileDialogs::Dispatch() {
    poller_.Dispatch();
    if (!done_ || !finished_) {
        return;
    }
    // done_ is emptied before the call so that done may start a new Ask().
    Done done = std::move(done_);
    done_ = nullptr;
    done(result_);
}

}  // namespace vekora
