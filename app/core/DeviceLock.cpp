/*
 * Implements a per-user exclusive lock that nests within a process, using flock on a file in the
 * runtime folder or in a checked private folder under the temporary folder. LockFile picks the
 * path. Open creates and vets the file once and keeps its descriptor. Acquire polls flock until a
 * deadline and counts nested holds, and Release unlocks only when that count returns to zero. The
 * descriptor stays open until destruction, so later holds reuse it.
 */
#include "app/core/DeviceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace vekora {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockName = "vekora-device.lock";
// Acquire retries a busy lock at this pace. With a 50 ms wait it tries at about 0, 20, 40 and 60
// ms, then returns Busy.
constexpr auto kRetryInterval = std::chrono::milliseconds(20);

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// The user's private folder in the temporary folder: created 0700 when missing; an existing
// one must be a folder (not a link) of this user that no one else may enter or change.
std::optional<fs::path> PrivateTempFolder(std::string& error) {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    // When the standard library cannot name a temporary folder, /tmp is used.
    if (ec || tmp.empty()) {
        tmp = "/tmp";
    }
    const uid_t uid = getuid();
    const fs::path folder = tmp / ("vekora-" + std::to_string(uid));
    // An existing entry is accepted here because the checks below decide whether it may be used.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = Errno("cannot create " + folder.string());
        return std::nullopt;
    }
    struct stat st {};
    // lstat, not stat, so a link put in the folder's place is seen as a link and refused.
    if (lstat(folder.c_str(), &st) != 0) {
        error = Errno("cannot inspect " + folder.string());
        return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = folder.string() + " is not a folder (a link or file was put in its place)";
        return std::nullopt;
    }
    if (st.st_uid != uid) {
        error = folder.string() + " belongs to another user";
        return std::nullopt;
    }
    // Any group or other bit counts: mode 0755 has 055 set here and is cut back to 0700.
    if ((st.st_mode & 077) != 0) {
        // Ours, but opened to others (an older version, or a umask): close it again.
        if (chmod(folder.c_str(), 0700) != 0) {
            error = Errno("cannot make " + folder.string() + " private");
            return std::nullopt;
        }
    }
    return folder;
}

}  // namespace

DeviceLock::~DeviceLock() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::optional<fs::path> DeviceLock::LockFile(std::string& error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute runtime path is used; an empty or relative value falls back to the private
    // folder.
    if (runtime != nullptr && *runtime == '/') {
        return fs::path(runtime) / kLockName;
    }
    const auto folder = PrivateTempFolder(error);
    if (!folder) {
        return std::nullopt;
    }
    return *folder / kLockName;
}

bool DeviceLock::Open(std::string& error) {
    if (fd_ >= 0) {
        return true;
    }
    const auto file = LockFile(error);
    if (!file) {
        return false;
    }
    // O_NOFOLLOW makes the open fail on a link in the last component; O_CLOEXEC keeps the
    // descriptor out of programs started later.
    fd_ = open(file->c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        error = Errno("cannot open the device lock " + file->string());
        return false;
    }
    struct stat st {};
    // fstat checks the file that was actually opened. A non-regular file, or one of another user,
    // is closed again and the object stays unopened.
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
        error = "the device lock " + file->string() + " is not a file of this user";
        close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

LockResult DeviceLock::Acquire(std::chrono::milliseconds wait, std::string& error) {
    // A nested hold neither opens the file nor calls flock; it only raises the count.
    if (depth_ > 0) {
        ++depth_;
        return LockResult::Taken;
    }
    if (!Open(error)) {
        return LockResult::Unavailable;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // An interrupted call is retried like a busy lock; any other error ends the wait at once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = Errno("cannot take the device lock");
            return LockResult::Unavailable;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error = "another program kept the keyboard busy";
            return LockResult::Busy;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
    depth_ = 1;
    return LockResult::Taken;
}

bool DeviceLock::TryAcquire() {
    std::string ignored;
    // A zero wait makes exactly one flock attempt, since the deadline has already passed when it
    // fails.
    return Acquire(std::chrono::milliseconds(0), ignored) == LockResult::Taken;
}

void DeviceLock::Release() {
    if (depth_ == 0) {
        return;
    }
    // Only the last release unlocks, and the descriptor stays open for the next Acquire. A Release
    // without a hold does nothing.
    if (--depth_ == 0 && fd_ >= 0) {
        flock(fd_, LOCK_UN);
    }
}

}  // namespace vekora
