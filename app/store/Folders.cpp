/*
 * Computes the per-user and installation folders and creates or restricts folders on disk.
 * Per-user paths come from XDG variables, with fallbacks below the home folder, which comes from
 * HOME or else the password database. Below passes an empty base straight through, so a home
 * folder that cannot be found gives empty paths all the way down. The program folder is read from
 * the /proc/self/exe link. CreateFolderPath and MakeFolderPrivate call POSIX directly and report
 * errno failures as StoreResult.
 */
#include "app/store/Folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "InstallLayout.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // HOME is used only when it is an absolute path. Otherwise the home comes from the password
    // entry of the real user id.
    if (home != nullptr && home[0] == '/')
        return home;
    // This buffer holds the strings that getpwuid_r fills in. If it is too small the lookup fails
    // and the home comes out empty.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 &&
        result != nullptr && result->pw_dir != nullptr && result->pw_dir[0] == '/')
        return result->pw_dir;
    return {};
}

// An XDG base directory: the variable when it holds an absolute path (relative values are
// invalid and ignored), else the default below the home folder.
fs::path XdgBase(const char* variable, const char* homeRelativeDefault) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    const fs::path home = HomeFolder();
    if (home.empty())
        return {};
    return home / homeRelativeDefault;
}

fs::path Below(const fs::path& base, std::string_view name) {
    // For example, an empty base gives an empty path rather than a bare "db", which would be
    // relative to the working folder.
    return base.empty() ? fs::path{} : base / name;
}

}  // namespace

fs::path DataFolder() {
    return Below(XdgBase("XDG_DATA_HOME", ".local/share"), "Vekora Files");
}

fs::path DatabaseFolder() {
    return Below(DataFolder(), "db");
}

fs::path SettingsFolder() {
    return Below(XdgBase("XDG_CONFIG_HOME", ".config"), "Vekora Control Hub");
}

fs::path SettingsFile() {
    return Below(SettingsFolder(), "settings.ini");
}

fs::path AutostartFolder() {
    return Below(XdgBase("XDG_CONFIG_HOME", ".config"), "autostart");
}

fs::path ProgramFolder() {
    std::error_code ec;
    // Without /proc, `ec` is set and the program folder comes out empty.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

fs::path ProgramFile() {
    return Below(ProgramFolder(), "VekoraDriver");
}

fs::path ResourceFolder() {
    return layout::FindResourceFolder(ProgramFolder());
}

fs::path SkinFolder(std::string_view theme) {
    return Below(Below(ResourceFolder(), "skins"), theme);
}

StoreResult CreateFolderPath(const fs::path& path) {
    if (path.empty())
        return StoreResult::Failure(StoreError::NoDatabase,
                                    "the folder cannot be determined (no home folder)");
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return {};
    // Parents first; failures are judged by the final result only.
    fs::path prefix;
    // For /a/b/c, the prefixes are "/", "/a" and "/a/b"; has_relative_path skips the bare root.
    // The results of these mkdir calls are ignored.
    for (const fs::path& part : path.parent_path()) {
        prefix /= part;
        if (prefix.has_relative_path() && !fs::is_directory(prefix, ec))
            ::mkdir(prefix.c_str(), 0700);
    }
    if (::mkdir(path.c_str(), 0700) == 0)
        return {};
    const int error = errno;
    // Something else may have made it meanwhile; a file of that name is not a folder.
    if (error == EEXIST && fs::is_directory(path, ec))
        return {};
    if (error == EEXIST)
        return StoreResult::Failure(StoreError::Invalid,
                                    "\"" + path.string() + "\" exists but is not a folder");
    return ErrnoFailure(error, "create the folder", path.string());
}

StoreResult MakeFolderPrivate(const fs::path& path) {
    // O_NOFOLLOW makes a symbolic link fail and O_DIRECTORY makes a non-folder fail. The later
    // checks work on `fd`, so they apply to the folder that was actually opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return ErrnoFailure(errno, "open the folder", path.string());
    struct stat st {};
    StoreResult result;
    if (::fstat(fd, &st) != 0) {
        result = ErrnoFailure(errno, "examine the folder", path.string());
    } else if (st.st_uid != ::geteuid()) {
        result = StoreResult::Failure(
            StoreError::ReadOnly, "the folder \"" + path.string() + "\" belongs to another user");
    } else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        result = ErrnoFailure(errno, "make the folder private:", path.string());
    }
    ::close(fd);
    return result;
}

}  // namespace vekora
