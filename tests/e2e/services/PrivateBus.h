// PrivateBus: a dbus-daemon of the test's own, so tray and file-chooser tests never meet the
// developer's session bus. It listens in a temporary folder; DBUS_SESSION_BUS_ADDRESS points
// at it while the object lives. Without dbus-daemon the test is skipped on a developer machine
// and fails under CI=true (CI must never pass without running it).
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/platform/loop/ProcessRunner.h"

namespace vekora::testing {

// Skips (or, under CI, fails) the current test when `program` is not installed.
#define VEKORA_REQUIRE_PROGRAM(program)                                             \
    do {                                                                            \
        if (::vekora::FindProgram(program).empty()) {                               \
            const char* ci = std::getenv("CI");                                     \
            if (ci != nullptr && std::string(ci) == "true") {                       \
                FAIL() << program << " is not installed (scripts/install-deps.sh)"; \
            }                                                                       \
            GTEST_SKIP() << program << " is not installed";                         \
        }                                                                           \
    } while (0)

class PrivateBus {
public:
    PrivateBus() {
        char pattern[] = "/tmp/vekora-bus.XXXXXX";
        folder_ = ::mkdtemp(pattern);
        socket_ = (std::filesystem::path(folder_) / "bus").string();
        address_ = "unix:path=" + socket_;
        const std::string daemon = FindProgram("dbus-daemon").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string addressArg = "--address=" + address_;
            ::execl(daemon.c_str(), daemon.c_str(), "--session", "--nofork", "--nopidfile",
                    addressArg.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 500 && !Reachable(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (old != nullptr) {
            oldAddress_ = old;
            hadAddress_ = true;
        }
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }

    ~PrivateBus() {
        Stop();
        if (hadAddress_) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress_.c_str(), 1);
        } else {
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    bool Reachable() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        socket_.copy(addr.sun_path, sizeof addr.sun_path - 1);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }

    // Ends the daemon (every connection to it breaks).
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    const std::string& Address() const { return address_; }

private:
    std::string folder_;
    std::string socket_;
    std::string address_;
    std::string oldAddress_;
    bool hadAddress_ = false;
    pid_t pid_ = -1;
};

}  // namespace vekora::testing
