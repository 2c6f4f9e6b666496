#include "app/store/Settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/device/ModelNames.h"
#include "app/store/AtomicFile.h"
#include "app/store/NumberText.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// Writes within the process never interleave their read-modify-write cycles.
std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Value names compare without regard to ASCII case, as the names of registry values do.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The name of a "Name=value" line, or nothing for lines of any other shape.
std::optional<std::string_view> LineName(std::string_view line) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = Trim(line.substr(0, eq));
    if (name.empty())
        return std::nullopt;
    return name;
}

// Settings larger than this are not ours: a few dozen short lines is all we ever write.
constexpr off_t kMaxSettingsSize = 1024 * 1024;

// How long a write waits for another program's read-modify-write of the file; those take
// milliseconds, so running out means a program hangs while holding the lock.
constexpr auto kLockWait = std::chrono::seconds(5);

// The file's lines: an absent file has none. Only a regular file is read, and it is opened
// without blocking, so a FIFO or a device in its place can never hang the program. A file
// that cannot be read gives the reason instead.
StoreValue<std::vector<std::string>> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    const auto failed = [&](StoreResult reason) {
        return StoreValue<std::vector<std::string>>({}, std::move(reason));
    };
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return lines;
        return failed(ErrnoFailure(errno, "read", file.string()));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxSettingsSize) {
        ::close(fd);
        return failed(StoreResult::Failure(StoreError::Invalid,
                                           "\"" + file.string() + "\" is not a settings file"));
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed(ErrnoFailure(error, "read", file.string()));
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<size_t>(n));
        if (content.size() > static_cast<size_t>(kMaxSettingsSize)) {
            ::close(fd);
            return failed(StoreResult::Failure(StoreError::TooLarge,
                                               "\"" + file.string() + "\" is too large"));
        }
    }
    ::close(fd);
    size_t begin = 0;
    while (begin < content.size()) {
        size_t end = content.find('\n', begin);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        begin = end + 1;
    }
    return lines;
}

// An exclusive lock on the settings for one read-modify-write: every program that changes
// the file (the window, any number of vekora-ctl) takes it, so none of them writes back
// values it read before another one's change. The lock is a file beside the settings,
// never followed through a symbolic link.
class SettingsLock {
public:
    explicit SettingsLock(const fs::path& folder) {
        const fs::path file = folder / "settings.lock";
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            result_ = ErrnoFailure(errno, "lock", file.string());
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= deadline) {
                result_ = StoreResult::Failure(
                    StoreError::Busy,
                    "the settings are kept locked by another program (\"" + file.string() + "\")");
                ::close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~SettingsLock() {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    const StoreResult& result() const { return result_; }

private:
    int fd_ = -1;
    StoreResult result_;
};

bool ValidName(std::string_view name) {
    if (name.empty() || Trim(name) != name)
        return false;
    for (char c : name) {
        if (c == '=' || c == '\n' || c == '\r' || c == '\0')
            return false;
    }
    return true;
}

}  // namespace

int ReadSettingInt(std::string_view name) {
    // Whatever can be read is read, also from a folder that cannot be written.
    const fs::path file = SettingsFile();
    if (file.empty())
        return 0;
    const auto lines = ReadLines(file);
    if (!lines.ok())
        return 0;
    for (const std::string& line : lines.value()) {
        const auto lineName = LineName(line);
        if (lineName && SameName(*lineName, name))
            return ParseLenientInt(std::string_view(line).substr(line.find('=') + 1));
    }
    return 0;
}

std::string ReadSettingText(std::string_view name) {
    const fs::path file = SettingsFile();
    if (file.empty())
        return {};
    const auto lines = ReadLines(file);
    if (!lines.ok())
        return {};
    for (const std::string& line : lines.value()) {
        const auto lineName = LineName(line);
        if (lineName && SameName(*lineName, name))
            return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
    }
    return {};
}

StoreResult WriteSettingInt(std::string_view name, int value) {
    if (!ValidName(name))
        return StoreResult::Failure(StoreError::Invalid,
                                    "\"" + std::string(name) + "\" cannot be a setting name");
    std::lock_guard lock(SettingsMutex());
    const fs::path folder = SettingsFolder();
    if (folder.empty())
        return StoreResult::Failure(StoreError::NoDatabase,
                                    "the settings folder cannot be determined (no home folder)");
    std::error_code ec;
    // The settings exist only once their folder does (see ReadLanguage); they are not created
    // here.
    if (!fs::is_directory(folder, ec))
        return StoreResult::Failure(StoreError::NoDatabase,
                                    "the settings folder \"" + folder.string() + "\" is missing");
    const SettingsLock fileLock(folder);
    if (!fileLock.result().ok())
        return fileLock.result();
    const fs::path file = SettingsFile();
    const auto lines = ReadLines(file);
    // Rewriting a file we could not read would drop every other value in it.
    if (!lines.ok())
        return lines.result();

    const std::string entry = std::string(name) + "=" + FormatInt(value);
    std::ostringstream out;
    bool written = false;
    for (const std::string& line : lines.value()) {
        const auto lineName = LineName(line);
        if (lineName && SameName(*lineName, name)) {
            // The first line of that name takes the new value; later duplicates would only
            // contradict it.
            if (!written)
                out << entry << '\n';
            written = true;
            continue;
        }
        out << line << '\n';
    }
    if (!written)
        out << entry << '\n';
    return WriteFileAtomically(file, out.str(), 0600);
}

int ReadLanguage() {
    const fs::path folder = SettingsFolder();
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (!folder.empty() && status.type() == fs::file_type::not_found)
        return CreateFolderPath(folder) ? 0 : kLanguageChinese;
    // A folder that can be read (also one that cannot be written) keeps its language.
    if (status.type() != fs::file_type::directory || ::access(folder.c_str(), R_OK | X_OK) != 0)
        return kLanguageChinese;
    return ReadSettingInt(kLanguageSetting);
}

int UiLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 style "zh-Hans-CN" is accepted too.
    const size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos)
        locale = locale.substr(0, cut);
    std::string tag(locale);
    for (char& c : tag) {
        if (c == '-')
            c = '_';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (tag == "zh" || tag == "zh_cn" || tag == "zh_sg" || tag.rfind("zh_hans", 0) == 0)
        return kLanguageChinese;
    return kLanguageEnglish;
}

int UserDefaultUiLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return UiLanguageFromLocale(value);
    }
    return kLanguageEnglish;
}

int StartupLanguage() {
    int language = ReadLanguage();
    if (language == 0) {
        language = UserDefaultUiLanguage();
        WriteSettingInt(kLanguageSetting, language);
    }
    return language;
}

DeviceModel ReadLastModel() {
    const DeviceModel model = DeviceModelFromCode(ReadSettingInt(kDeviceTypeSetting));
    return model == DeviceModel::None ? DeviceModel::K61 : model;
}

StoreResult WriteLastModel(DeviceModel model) {
    return WriteSettingInt(kDeviceTypeSetting, ToCode(model));
}

int ReadProfileSetting(DeviceModel model) {
    const std::string_view name = ProfileSettingName(model);
    return name.empty() ? 0 : ReadSettingInt(name);
}

StoreResult WriteProfileSetting(DeviceModel model, int profile) {
    const std::string_view name = ProfileSettingName(model);
    if (name.empty())
        return StoreResult::Failure(StoreError::Invalid, "this keyboard model keeps no profile");
    return WriteSettingInt(name, profile);
}

int ReadColourSetting(DeviceModel model) {
    const std::string_view name = ColourSettingName(model);
    return name.empty() ? 0 : ReadSettingInt(name);
}

StoreResult WriteColourSetting(DeviceModel model, int colourMode) {
    const std::string_view name = ColourSettingName(model);
    if (name.empty())
        return StoreResult::Failure(StoreError::Invalid,
                                    "this keyboard model keeps no case colour");
    return WriteSettingInt(name, colourMode);
}

int LoadModelProfile(DeviceModel model) {
    constexpr int kFirstProfile = 1;
    constexpr int kLastProfile = 5;
    const int profile = ReadProfileSetting(model);
    if (profile >= kFirstProfile && profile <= kLastProfile)
        return profile;
    WriteProfileSetting(model, kFirstProfile);
    return kFirstProfile;
}

}  // namespace vekora
