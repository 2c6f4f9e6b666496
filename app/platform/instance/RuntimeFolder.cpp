/*
 * Finds a per-user folder for runtime files: XDG_RUNTIME_DIR when it passes the check, else a
 * folder named after the user id in the system temporary directory. Both candidates must pass the
 * same ownership and mode check.
 */
#include "app/platform/instance/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vekora {

bool IsPrivateFolder(const std::filesystem::path& folder) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link fails S_ISDIR; mode & 077 must be zero, so
    // 0700 passes and 0750 fails.
    return !folder.empty() && ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::filesystem::path UserRuntimeFolder(std::string& error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative value is ignored.
    if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        return runtime;
    }
    // Sessions without a runtime folder (su, some containers): a private folder in /tmp.
    const std::filesystem::path fallback = std::filesystem::temp_directory_path() /
                                           ("vekora-control-hub-" + std::to_string(::getuid()));
    // EEXIST is accepted, but the existing entry, whoever made it, must still pass IsPrivateFolder
    // below.
    if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + fallback.string() + ": " + std::strerror(errno);
        return {};
    }
    if (!IsPrivateFolder(fallback)) {
        error = fallback.string() + " is not a private folder of this user";
        return {};
    }
    return fallback;
}

}  // namespace vekora
