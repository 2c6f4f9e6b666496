// Real file-system conditions for storage tests: a small tmpfs that fills up, and a folder
// that cannot be written. The mounts live in a mount namespace of the test process's own
// (unshare), so nothing outside the test sees them and they vanish with the process.
//
// Mounting needs CAP_SYS_ADMIN. Where a test runs without it (an unprivileged user, a
// container), the helpers say so and the tests use their fallbacks: the FaultyDisk seam for a
// full disk, and running as the unprivileged user "nobody" for a read-only folder. They never
// skip. VEKORA_TEST_NO_MOUNTS=1 makes the helpers act as if mounting were not permitted, to
// exercise the fallbacks on a machine that can mount.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vekora::testing {

// Moves the calling process into a mount namespace of its own, once. False when the process
// may not (no CAP_SYS_ADMIN).
inline bool MountsForbiddenForTesting() {
    const char* value = std::getenv("VEKORA_TEST_NO_MOUNTS");
    return value != nullptr && value[0] == '1';
}

inline bool EnterPrivateMountNamespace() {
    static const bool entered = [] {
        if (MountsForbiddenForTesting() || ::unshare(CLONE_NEWNS) != 0)
            return false;
        // Nothing mounted from here on may propagate back to the rest of the system.
        return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return entered;
}

// A tmpfs of `bytes` mounted on `folder` (which must exist) for the object's lifetime, or
// nothing when mounting is not permitted: see mounted().
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
        if (!EnterPrivateMountNamespace())
            return;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        mounted_ = ::mount("vekora-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

    // Takes every free byte with a filler file.
    void Fill() {
        std::ofstream filler(folder_ / ".filler", std::ios::binary);
        const std::vector<char> block(64 * 1024, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
        filler.close();
        // The last block may not have fitted whole; fill the rest byte by byte.
        std::FILE* rest = std::fopen((folder_ / ".filler").c_str(), "ab");
        if (rest != nullptr) {
            std::setvbuf(rest, nullptr, _IONBF, 0);
            while (std::fputc('f', rest) != EOF)
                ;
            std::fclose(rest);
        }
    }
    void Free() {
        std::error_code ec;
        std::filesystem::remove(folder_ / ".filler", ec);
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

// Runs `body` in a child process that finds `folder` and everything in it read-only, and
// returns what the body returns ("" for success, else what went wrong) or why the child
// failed. With mount permission the folder becomes a read-only bind mount in the child's own
// namespace; without it the child runs as "nobody" (uid and gid 65534) after `tree` (which
// holds `folder`) was given to that user and the write permissions below `folder` were
// removed (root itself ignores permissions).
inline std::string RunWithReadOnlyFolder(const std::filesystem::path& tree,
                                         const std::filesystem::path& folder,
                                         const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "no pipe";
    const bool asNobody = ::geteuid() == 0 && [] {
        if (MountsForbiddenForTesting())
            return true;
        // Probe in a child: entering a namespace here would change this process for good.
        const pid_t probe = ::fork();
        if (probe == 0)
            ::_exit(::unshare(CLONE_NEWNS) == 0 ? 0 : 1);
        int status = 0;
        ::waitpid(probe, &status, 0);
        return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }();
    const auto forEachBelow =
        [&folder](const std::function<void(const std::filesystem::path&, bool)>& apply) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                apply(entry.path(), entry.is_directory());
            apply(folder, true);
        };
    const bool permissionsOnly = !asNobody && ::geteuid() != 0;
    if (asNobody) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
            ::lchown(entry.path().c_str(), 65534, 65534);
        ::lchown(tree.c_str(), 65534, 65534);
    }
    if (asNobody || permissionsOnly) {
        forEachBelow([](const std::filesystem::path& p, bool isFolder) {
            ::chmod(p.c_str(), isFolder ? 0555 : 0444);
        });
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string message;
        if (asNobody) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                message = "cannot become nobody";
        } else if (::geteuid() == 0) {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                        nullptr) != 0)
                message = "cannot mount the folder read-only";
        }
        if (message.empty())
            message = body();
        if (!message.empty() && ::write(pipeFds[1], message.data(), message.size()) < 0)
            ::_exit(2);
        ::_exit(message.empty() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (asNobody || permissionsOnly) {
        forEachBelow([](const std::filesystem::path& p, bool isFolder) {
            ::chmod(p.c_str(), isFolder ? 0755 : 0600);
        });
    }
    if (!WIFEXITED(status))
        return "the child process died";
    if (WEXITSTATUS(status) != 0 && message.empty())
        return "the child process failed";
    return message;
}

}  // namespace vekora::testing
