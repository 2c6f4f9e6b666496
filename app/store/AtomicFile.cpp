/*
 * Implements the file writes declared in AtomicFile.h with plain POSIX calls. Replacing a file
 * goes through a mkostemp file beside it that is written, fsynced and renamed over it, after which
 * the folder is fsynced. New files are opened with O_EXCL and O_NOFOLLOW, so nothing existing is
 * reused or followed. WriteNewFile writes a temporary file first, then publishes it by link,
 * falling back to renameat2 with RENAME_NOREPLACE and finally to a direct exclusive write.
 */
#include "app/store/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

namespace vekora {
namespace {

// O_EXCL makes open fail with EEXIST on any existing name, and O_NOFOLLOW refuses a symbolic link
// as the last component.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// write may store fewer bytes than asked, so the loop continues from the first unwritten byte;
// EINTR retries, and any other error returns false with errno left for the caller.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Flushing the folder makes a rename or link survive a crash; an empty parent means the current
// folder, and a folder that cannot be opened is skipped.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes, flushes and closes `fd`: 0 or the errno of the first step that failed.
int FinishFile(int fd, std::string_view content) {
    // The first error is kept: a failed write or fsync wins over a failed close, yet close always
    // runs so the descriptor is released.
    int error = 0;
    if (!WriteAll(fd, content) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// A name for a temporary file nobody else picks: process id, a counter and the clock.
std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    // The counter separates calls at the same clock tick, e.g. pid 1234, counter 0 and clock
    // 0x1a2b give ".vekora-1234-0-1a2b.tmp".
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char name[80];
    std::snprintf(name, sizeof name, ".vekora-%ld-%u-%llx.tmp", static_cast<long>(::getpid()),
                  counter.fetch_add(1), static_cast<unsigned long long>(now));
    return name;
}

enum class Publish { Link, Rename, Direct };

}  // namespace

StoreResult WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                unsigned mode) {
    if (file.empty() || !file.has_filename())
        return StoreResult::Failure(StoreError::Invalid, "no file name to write");
    // mkostemp replaces the six Xs and creates the file exclusively in the target's folder, so the
    // later rename stays on one file system.
    std::string temp = file.string() + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return ErrnoFailure(errno, "write into the folder of", file.string());
    // fchmod on the descriptor sets the exact mode despite the umask; on its failure FinishFile
    // still runs so the descriptor is closed, and the fchmod error is the one reported.
    int error = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
    const int finished = FinishFile(fd, content);
    if (error == 0)
        error = finished;
    // The rename happens only after the content is on disk; on any error the temporary file goes
    // and `file` is untouched.
    if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return ErrnoFailure(error, "write", file.string());
    }
    SyncFolder(file.parent_path());
    return {};
}

int CreateEmptyFile(const std::filesystem::path& file, unsigned mode) {
    const int fd = ::open(file.c_str(), kNewFileFlags, static_cast<mode_t>(mode));
    if (fd < 0)
        return errno;
    // open masks its mode with the umask, so fchmod sets the exact one afterwards.
    int error = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(file.c_str());
    return error;
}

StoreResult CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target,
                          unsigned mode) {
    // O_NONBLOCK keeps opening a FIFO from waiting for a writer.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return ErrnoFailure(errno, "read", source.string());
    const int out = ::open(target.c_str(), kNewFileFlags, static_cast<mode_t>(mode));
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return ErrnoFailure(error, "create", target.string());
    }
    int error = ::fchmod(out, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
    char buffer[65536];
    // Stops at the first error or at end of file (n == 0); EINTR retries the read.
    while (error == 0) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(out, std::string_view(buffer, static_cast<size_t>(n))))
            error = errno;
    }
    ::close(in);
    // With empty content FinishFile only fsyncs and closes the copy written above.
    const int finished = FinishFile(out, {});
    if (error == 0)
        error = finished;
    if (error != 0) {
        ::unlink(target.c_str());
        return ErrnoFailure(error, "write", target.string());
    }
    return {};
}

StoreValue<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder,
                                               std::string_view content, const NewFileName& nameFor,
                                               std::uint32_t attempts) {
    namespace fs = std::filesystem;
    const auto failed = [](StoreResult reason) {
        return StoreValue<fs::path>(fs::path{}, std::move(reason));
    };

    // The content first goes to a temporary file nobody else can have prepared for us.
    fs::path temp;
    int fd = -1;
    // Only EEXIST tries another name, up to 100; any other error ends at once.
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temp = folder / TemporaryName();
        fd = ::open(temp.c_str(), kNewFileFlags, 0666);
        if (fd < 0 && errno != EEXIST)
            return failed(ErrnoFailure(errno, "write into", folder.string()));
    }
    if (fd < 0)
        return failed(ErrnoFailure(EEXIST, "write into", folder.string()));
    if (const int error = FinishFile(fd, content); error != 0) {
        ::unlink(temp.c_str());
        return failed(ErrnoFailure(error, "write into", folder.string()));
    }

    // Then it appears under its name in one step. link() never replaces its target and never
    // follows a symbolic link there; file systems without hard links (FAT on a USB stick)
    // get the same promise from rename with RENAME_NOREPLACE, and as a last resort the file
    // is written again directly with O_EXCL | O_NOFOLLOW.
    Publish how = Publish::Link;
    // `how` only moves forward, Link to Rename to Direct, so later attempts skip methods already
    // found unsupported.
    for (std::uint32_t attempt = 0; attempt < attempts; ++attempt) {
        const fs::path target = folder / nameFor(attempt);
        int error = 0;
        if (how == Publish::Link) {
            if (::link(temp.c_str(), target.c_str()) == 0) {
                ::unlink(temp.c_str());
                SyncFolder(folder);
                return target;
            }
            error = errno;
            // These errors mean the file system refuses hard links, not that the name is taken;
            // the same target is then tried by rename within this attempt.
            if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK ||
                error == EXDEV) {
                how = Publish::Rename;
            }
        }
        if (how == Publish::Rename) {
            if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
                0) {
                SyncFolder(folder);
                return target;
            }
            error = errno;
            // These errors mean RENAME_NOREPLACE is unsupported, so the content is written
            // directly.
            if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
                how = Publish::Direct;
        }
        if (how == Publish::Direct) {
            // A direct write that fails part way removes the target so no partial file keeps the
            // name.
            const int out = ::open(target.c_str(), kNewFileFlags, 0666);
            if (out >= 0) {
                error = FinishFile(out, content);
                if (error == 0) {
                    ::unlink(temp.c_str());
                    SyncFolder(folder);
                    return target;
                }
                ::unlink(target.c_str());
            } else {
                error = errno;
            }
        }
        // Only EEXIST moves on to the next name; any other error removes the temporary file and
        // fails.
        if (error != EEXIST) {
            ::unlink(temp.c_str());
            return failed(ErrnoFailure(error, "create", target.string()));
        }
    }
    ::unlink(temp.c_str());
    // Reached when every attempted name was taken, or at once when `attempts` is 0.
    return failed(StoreResult::Failure(StoreError::Invalid,
                                       "no free file name in \"" + folder.string() + "\" after " +
                                           std::to_string(attempts) + " attempts"));
}

}  // namespace vekora
