// ProcessRunner: starts helper programs (xdg-open, zenity, kdialog) without a shell and tells
// the caller, from the event loop, how each one ended and what it printed.
//
// Programs are started with posix_spawn from an argument vector: no shell ever parses a file
// name or an address. The child gets /dev/null as standard input and none of our other
// descriptors (everything from 3 up is closed in the child, so a browser started by xdg-open
// cannot keep our single-instance lock or X connection alive). Standard output and standard
// error are collected (up to 64 KiB each). The end of a child is noticed through its pidfd in
// the runner's epoll set, so nothing here touches SIGCHLD.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/loop/Poller.h"

namespace vekora {

struct ProcessExit {
    bool exited = false;  // ended normally; `code` is its exit status
    int code = -1;
    int signal = 0;   // killed by this signal
    std::string out;  // what it wrote to standard output
    std::string err;  // what it wrote to standard error
};

// The full path of `name` found on $PATH (or `name` itself when it holds a slash and is
// executable); empty when there is none.
std::filesystem::path FindProgram(const std::string& name);

class ProcessRunner : public EventSource {
public:
    using Done = std::function<void(const ProcessExit&)>;

    ProcessRunner();
    ~ProcessRunner() override;  // children still running are left to run; they are not waited for

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override { poller_.Dispatch(); }

    // Starts argv[0] (a path) with argv. Returns the child's pid (> 0); 0 when it could not be
    // started, with the reason in `error`. `done` runs from Dispatch() once the child ended.
    pid_t Start(const std::vector<std::string>& argv, Done done, std::string& error);

    // Asks a running child to end (SIGTERM); its `done` still runs.
    void Terminate(pid_t pid);

    size_t Running() const { return children_.size(); }

private:
    struct Child;
    void Collect(Child& child, int fd, std::string& into);
    void Finish(pid_t pid);

    Poller poller_;
    std::map<pid_t, std::unique_ptr<Child>> children_;
};

}  // namespace vekora
