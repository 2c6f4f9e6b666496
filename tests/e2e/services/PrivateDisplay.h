// PrivateDisplay: an Xvfb server of the test's own (display number chosen by Xvfb itself);
// DISPLAY points at it while the object lives. Use VEKORA_REQUIRE_PROGRAM("Xvfb") first.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vekora::testing {

class PrivateDisplay {
public:
    // Starts Xvfb with -displayfd, so Xvfb picks a free display and writes its number to the pipe.
    PrivateDisplay() {
        int fds[2];
        // If the pipe cannot be made, the object stays not Running and DISPLAY is left as it was.
        if (::pipe(fds) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // Xvfb's output goes to /dev/null to keep test output quiet.
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        // Reads byte by byte up to the newline. If Xvfb fails to start, its exit closes the write
        // end, read returns 0 and `number` stays empty.
        while (::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        // No number means Running() is false and DISPLAY is not touched.
        if (number.empty()) {
            return;
        }
        name_ = ":" + number;
        const char* old = std::getenv("DISPLAY");
        if (old != nullptr) {
            old_ = old;
            hadOld_ = true;
        }
        ::setenv("DISPLAY", name_.c_str(), 1);
    }

    ~PrivateDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (hadOld_) {
            ::setenv("DISPLAY", old_.c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
    }

    // True once Xvfb reported its display, as in ":1".
    bool Running() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace vekora::testing
