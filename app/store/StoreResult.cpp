/*
 * Turns a failed system call's errno into a StoreResult whose kind a caller can act on.
 */
#include "app/store/StoreResult.h"

#include <cerrno>
#include <cstring>

namespace vekora {

StoreResult ErrnoFailure(int error, const std::string& action, const std::string& path) {
    const std::string where = "\"" + path + "\"";
    // Every reason is phrased as cannot <action> "<path>": <cause>, without a final full stop.
    switch (error) {
        case EROFS:
            return StoreResult::Failure(StoreError::ReadOnly, "cannot " + action + " " + where +
                                                                  ": the file system is read-only");
        case EACCES:
        // EPERM counts as missing permission just like EACCES, so both report ReadOnly.
        case EPERM:
            return StoreResult::Failure(StoreError::ReadOnly,
                                        "cannot " + action + " " + where + ": permission denied");
        case ENOSPC:
        case EDQUOT:
            return StoreResult::Failure(StoreError::DiskFull,
                                        "cannot " + action + " " + where + ": the disk is full");
        // Any other errno keeps the C library's strerror text as its cause and is reported as Io.
        default:
            return StoreResult::Failure(
                StoreError::Io, "cannot " + action + " " + where + ": " + std::strerror(error));
    }
}

}  // namespace vekora
