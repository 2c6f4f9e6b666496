/*
 * Starts helper programs without blocking and reports their exit through the Poller that
 * ProcessRunner owns. Start spawns each child with stdin on /dev/null and stdout and stderr on
 * pipes. It watches both pipes, plus either a pidfd or, without pidfd support, a 100 ms polling
 * timer. Collect keeps up to 64 KiB of each stream. Finish reaps the child and reads what is left.
 * It then drops every watch and descriptor, removes the child from children_, and only then calls
 * its done callback.
 */
#include "app/platform/loop/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace vekora {
namespace {

constexpr size_t kOutputLimit = 64 * 1024;

// Follows symbolic links; a directory or a file this process cannot execute is rejected.
bool IsExecutableFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// Without the pidfd_open syscall number at build time it fails with ENOSYS, which sends Start down
// the timer path.
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

struct Pipe {
    int read = -1;
    int write = -1;
    bool Open() {
        int fds[2];
        // Close-on-exec keeps both ends out of spawned programs; the dup2 actions in Start give
        // the child copies on 1 and 2 without that flag.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return false;
        }
        read = fds[0];
        write = fds[1];
        return true;
    }
    void Close() {
        if (read >= 0) {
            ::close(read);
        }
        if (write >= 0) {
            ::close(write);
        }
        read = write = -1;
    }
};

}  // namespace

// A name containing '/' is checked as given. Otherwise each PATH entry starting with '/' is tried
// in order, so "/usr/bin::bin" tries only /usr/bin. An unset PATH uses
// /usr/local/bin:/usr/bin:/bin, and an empty path is returned when nothing matches.
std::filesystem::path FindProgram(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        return IsExecutableFile(name) ? std::filesystem::path(name) : std::filesystem::path();
    }
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t from = 0;
    // Using <= lets a trailing colon produce one last, empty entry, which is then skipped.
    while (from <= dirs.size()) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos) {
            to = dirs.size();
        }
        const std::string dir = dirs.substr(from, to - from);
        // An empty entry means the current folder; we never run programs from there.
        if (!dir.empty() && dir.front() == '/') {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (IsExecutableFile(candidate)) {
                return candidate;
            }
        }
        from = to + 1;
    }
    return {};
}

struct ProcessRunner::Child {
    pid_t pid = 0;
    int pidFd = -1;
    int outFd = -1;
    int errFd = -1;
    int pidWatch = 0;
    int outWatch = 0;
    int errWatch = 0;
    int pollTimer = 0;  // only without pidfd support
    ProcessExit exit;
    Done done;
};

ProcessRunner::ProcessRunner() = default;

ProcessRunner::~ProcessRunner() {
    for (auto& [pid, child] : children_) {
        for (int fd : {child->pidFd, child->outFd, child->errFd}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
}

pid_t ProcessRunner::Start(const std::vector<std::string>& argv, Done done, std::string& error) {
    if (argv.empty() || argv[0].empty()) {
        error = "no program given";
        return 0;
    }
    if (poller_.Fd() < 0) {
        error = "cannot create an epoll set";
        return 0;
    }
    Pipe out;
    Pipe err;
    if (!out.Open() || !err.Open()) {
        error = std::string("cannot create a pipe: ") + std::strerror(errno);
        out.Close();
        err.Close();
        return 0;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Closes every descriptor from 3 upward in the child, where glibc provides this action.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with default signal handling and an empty mask, whatever ours are.
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        // posix_spawn takes non-const pointers; the strings stay alive in argv for the whole call.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);

    pid_t pid = 0;
    const int rc =
        ::posix_spawn(&pid, argv[0].c_str(), &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out.write);
    ::close(err.write);
    if (rc != 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        ::close(out.read);
        ::close(err.read);
        return 0;
    }

    auto child = std::make_unique<Child>();
    child->pid = pid;
    child->done = std::move(done);
    child->outFd = out.read;
    child->errFd = err.read;
    ::fcntl(child->outFd, F_SETFL, O_NONBLOCK);
    ::fcntl(child->errFd, F_SETFL, O_NONBLOCK);
    // The raw pointer in these callbacks stays valid because Finish removes the watches before the
    // Child is destroyed.
    Child* raw = child.get();
    child->outWatch = poller_.Add(
        child->outFd, EPOLLIN, [this, raw](uint32_t) { Collect(*raw, raw->outFd, raw->exit.out); });
    child->errWatch = poller_.Add(
        child->errFd, EPOLLIN, [this, raw](uint32_t) { Collect(*raw, raw->errFd, raw->exit.err); });
    child->pidFd = OpenPidFd(pid);
    if (child->pidFd >= 0) {
        child->pidWatch =
            poller_.Add(child->pidFd, EPOLLIN, [this, pid](uint32_t) { Finish(pid); });
    } else {
        // Kernels without pidfds: look every 100 ms.
        child->pollTimer = poller_.AddTimer([this, pid] { Finish(pid); });
        poller_.Arm(child->pollTimer, std::chrono::milliseconds(100));
    }
    children_[pid] = std::move(child);
    return pid;
}

// Only children still in children_ are signalled; the outcome arrives later through Finish and
// done.
void ProcessRunner::Terminate(pid_t pid) {
    if (children_.count(pid) != 0) {
        ::kill(pid, SIGTERM);
    }
}

// Reads until the pipe is empty, keeping at most kOutputLimit bytes and dropping the rest; with
// 65,000 kept and 4,096 read, 536 are appended. End of file removes the stream's watch.
void ProcessRunner::Collect(Child& child, int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            const size_t room = kOutputLimit - std::min(kOutputLimit, into.size());
            into.append(buffer, std::min(room, static_cast<size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0) {
            // End of the stream: stop watching it (the child may still run).
            int& watch = fd == child.outFd ? child.outWatch : child.errWatch;
            poller_.Remove(watch);
            watch = 0;
        }
        return;
    }
}

void ProcessRunner::Finish(pid_t pid) {
    const auto it = children_.find(pid);
    if (it == children_.end()) {
        return;
    }
    Child& child = *it->second;
    int status = 0;
    const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
    if (reaped == 0) {
        if (child.pollTimer != 0) {
            poller_.Arm(child.pollTimer, std::chrono::milliseconds(100));
        }
        return;  // not yet (a pidfd is only readable once it ended, so this is the timer path)
    }
    // Only a reaped child fills exit; any other waitpid result leaves its fields at their
    // defaults.
    if (reaped == pid) {
        if (WIFEXITED(status)) {
            child.exit.exited = true;
            child.exit.code = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            child.exit.signal = WTERMSIG(status);
        }
    }
    // Whatever the child wrote is in the pipes now (a grandchild holding them open does not
    // delay us: the reads do not block).
    Collect(child, child.outFd, child.exit.out);
    Collect(child, child.errFd, child.exit.err);
    // Removing the pollTimer entry also closes its timerfd, which the Poller owns.
    for (int* watch : {&child.pidWatch, &child.outWatch, &child.errWatch, &child.pollTimer}) {
        if (*watch != 0) {
            poller_.Remove(*watch);
        }
    }
    for (int fd : {child.pidFd, child.outFd, child.errFd}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // Moved out and erased before done runs, so the callback finds the child already gone from
    // children_.
    std::unique_ptr<Child> owned = std::move(it->second);
    children_.erase(it);
    if (owned->done) {
        owned->done(owned->exit);
    }
}

}  // namespace vekora
