// DeviceLock: the one lock per user that every process holds while it talks to a keyboard, so
// that the window and any number of vekora-ctl never interleave their reports (a key map is
// nine blocks with pauses between them; a keyboard taking two half-transactions at once ends
// up with a mixed map).
//
// The lock is flock() on "vekora-device.lock" in $XDG_RUNTIME_DIR, the user's private runtime
// folder. Without one the file lives in a folder of the user's own in the temporary folder,
// "<tmp>/vekora-<uid>", which is created 0700 and used only when it is a real folder (not a
// link) owned by the user and closed to everyone else; a folder planted there by another user
// is refused. The file itself is created 0600 and opened with O_NOFOLLOW, so a planted link
// is never followed.
//
// Holds nest within a process (the command-line tool holds the lock for a whole command, the
// application core once more around each flow). Not thread-safe: one thread uses an object.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vekora {

enum class LockResult {
    Taken,        // held (or held once more)
    Busy,         // another process kept it for the whole wait
    Unavailable,  // no safe lock file could be opened (the reason says why)
};

class DeviceLock {
public:
    DeviceLock() = default;
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    // The lock file of this user, creating (and checking) its folder when it is the private
    // one in the temporary folder. Nothing, with the reason in `error`, when that folder is
    // not safe to use.
    static std::optional<std::filesystem::path> LockFile(std::string& error);

    // Takes the lock, waiting up to `wait` for another process to give it up. Nested calls
    // only count. The reason is in `error` when it was not taken.
    LockResult Acquire(std::chrono::milliseconds wait, std::string& error);
    // Takes the lock only when it is free (or already held here).
    bool TryAcquire();
    // Gives up one hold; the lock is released with the last one.
    void Release();

    bool Held() const { return depth_ > 0; }

private:
    bool Open(std::string& error);

    int fd_ = -1;
    int depth_ = 0;
};

// Holds a DeviceLock for the lifetime of the scope when it could be taken.
class DeviceLockHold {
public:
    DeviceLockHold(DeviceLock& lock, bool taken) : lock_(lock), taken_(taken) {}
    ~DeviceLockHold() {
        if (taken_) {
            lock_.Release();
        }
    }
    DeviceLockHold(const DeviceLockHold&) = delete;
    DeviceLockHold& operator=(const DeviceLockHold&) = delete;
    bool taken() const { return taken_; }

private:
    DeviceLock& lock_;
    bool taken_;
};

}  // namespace vekora
