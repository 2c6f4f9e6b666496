// Test doubles of the window program's desktop services, for tests of the window and the
// pages: each delivers what the test feeds it through Dispatch(), as the real service does,
// and records what the program asked of it. No daemon, display or helper program is touched.
#pragma once

#include <sys/eventfd.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/platform/files/FileDialogs.h"
#include "app/platform/open/LinkOpener.h"
#include "app/platform/rawinput/RawInputSource.h"
#include "app/platform/tray/TrayIcon.h"

namespace vekora::testing {

// Queued calls run from Dispatch(); the eventfd makes Fd() readable while any wait.
class FakeSource {
public:
    FakeSource() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~FakeSource() { ::close(fd_); }
    int QueueFd() const { return fd_; }
    void Queue(std::function<void()> call) {
        queued_.push_back(std::move(call));
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t w = ::write(fd_, &one, sizeof one);
    }
    void RunQueued() {
        uint64_t n = 0;
        [[maybe_unused]] const ssize_t r = ::read(fd_, &n, sizeof n);
        std::deque<std::function<void()>> ready;
        ready.swap(queued_);
        for (auto& call : ready) {
            call();
        }
    }

private:
    int fd_;
    std::deque<std::function<void()>> queued_;
};

// The tray: the test plays the user (Click, RightClick, ChooseExit) and the desktop (SetHost).
class FakeTrayIcon : public TrayIcon, private FakeSource {
public:
    explicit FakeTrayIcon(TrayCallbacks callbacks, TrayHost host = TrayHost::StatusNotifier)
        : callbacks_(std::move(callbacks)), host_(host) {}

    int Fd() const override { return QueueFd(); }
    void Dispatch() override { RunQueued(); }
    TrayHost Host() const override { return host_; }
    bool Settled() const override { return true; }
    void SetExitLabel(const std::string& label) override { exitLabel = label; }

    void Click(TrayActivation at = {}) {
        Queue([this, at] { Call(callbacks_.activate, at); });
    }
    void RightClick(TrayActivation at = {}) {
        Queue([this, at] { Call(callbacks_.contextMenu, at); });
    }
    void ChooseExit() {
        Queue([this] {
            if (callbacks_.exit) {
                callbacks_.exit();
            }
        });
    }
    void SetHost(TrayHost host) {
        Queue([this, host] {
            host_ = host;
            if (callbacks_.hostChanged) {
                callbacks_.hostChanged(host);
            }
        });
    }

    std::string exitLabel = "Exit";

private:
    static void Call(const std::function<void(const TrayActivation&)>& f, const TrayActivation& a) {
        if (f) {
            f(a);
        }
    }
    TrayCallbacks callbacks_;
    TrayHost host_;
};

// Raw input: the test types with Key()/Button(); events reach the program only while started.
class FakeRawInputSource : public RawInputSource, private FakeSource {
public:
    explicit FakeRawInputSource(Callback callback) : callback_(std::move(callback)) {}

    int Fd() const override { return QueueFd(); }
    void Dispatch() override { RunQueued(); }
    bool Start() override {
        running_ = available;
        return running_;
    }
    void Stop() override { running_ = false; }
    bool Running() const override { return running_; }
    const std::string& Error() const override { return error_; }

    void Inject(const RawInputRecord& record) {
        Queue([this, record] {
            if (running_ && callback_) {
                callback_(record);
            }
        });
    }
    void Key(int virtualKey, bool released) {
        RawInputRecord r;
        r.event =
            ReadKeyboardEvent(virtualKey, released ? key_messages::kKeyUp : key_messages::kKeyDown);
        Inject(r);
    }
    void Button(uint16_t flags, int x, int y) {
        RawInputRecord r;
        r.event = ReadMouseEvent(flags);
        r.hasPosition = true;
        r.rootX = x;
        r.rootY = y;
        Inject(r);
    }

    bool available = true;  // false: Start() fails, as without an X display

private:
    Callback callback_;
    bool running_ = false;
    std::string error_ = "no raw input in this test";
};

// Links and documents: records what was opened and answers with `next`.
class RecordingLinkOpener : public LinkOpener, private FakeSource {
public:
    int Fd() const override { return QueueFd(); }
    void Dispatch() override { RunQueued(); }
    void Open(const std::string& target, Done done) override {
        opened.push_back(target);
        Queue([done = std::move(done), result = next] {
            if (done) {
                done(result);
            }
        });
    }

    std::vector<std::string> opened;
    OpenResult next{true, {}};
};

// File dialogs: answers in the order given with Answer(); records the requests.
class FakeFileDialogs : public FileDialogs, private FakeSource {
public:
    int Fd() const override { return QueueFd(); }
    void Dispatch() override { RunQueued(); }
    bool Ask(const FileDialogRequest& request, Done done) override {
        if (busy_) {
            return false;
        }
        busy_ = true;
        requests.push_back(request);
        FileDialogResult result;
        if (!answers.empty()) {
            result = answers.front();
            answers.pop_front();
        } else {
            result.outcome = FileDialogOutcome::Cancelled;
        }
        Queue([this, done = std::move(done), result] {
            busy_ = false;
            done(result);
        });
        return true;
    }
    void CancelOpen() override {}
    bool Busy() const override { return busy_; }
    std::string Name() const override { return "fake"; }

    void Answer(FileDialogOutcome outcome, std::filesystem::path path = {},
                std::string error = {}) {
        answers.push_back(FileDialogResult{outcome, std::move(path), std::move(error), false});
    }

    std::deque<FileDialogResult> answers;  // none left: the user cancels
    std::vector<FileDialogRequest> requests;

private:
    bool busy_ = false;
};

}  // namespace vekora::testing
