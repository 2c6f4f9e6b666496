#include "app/store/Autostart.h"

#include <string>
#include <system_error>

#include "app/store/AtomicFile.h"
#include "app/store/Folders.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// The Exec key of a desktop entry: the program quoted as one argument, then the escapes of a
// string value. Inside quotes '"', '`', '$' and '\' take a backslash; as a string value every
// backslash is doubled again; a literal '%' is written "%%" (it starts field codes).
std::string ExecValue(const std::string& program) {
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '%')
            value += "%%";
        else
            value += c;
    }
    return value;
}

}  // namespace

fs::path AutostartEntryFile() {
    const fs::path folder = AutostartFolder();
    return folder.empty() ? fs::path{} : folder / "vekora-control-hub.desktop";
}

bool IsAutostartEnabled() {
    const fs::path entry = AutostartEntryFile();
    std::error_code ec;
    return !entry.empty() && fs::exists(entry, ec);
}

StoreResult EnableAutostart(const fs::path& program) {
    const std::string path = program.string();
    // A desktop entry is line based; a path with a line break or control character cannot be
    // written into it faithfully.
    const StoreResult unusable = StoreResult::Failure(
        StoreError::Invalid, "the program's path cannot be written into an autostart entry");
    if (!program.is_absolute())
        return unusable;
    for (char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return unusable;
    }
    const fs::path entry = AutostartEntryFile();
    if (entry.empty())
        return StoreResult::Failure(StoreError::NoDatabase,
                                    "the autostart folder cannot be determined (no home folder)");
    if (StoreResult made = CreateFolderPath(entry.parent_path()); !made.ok())
        return made;
    const std::string content =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Vekora Control Hub\n"
        "Comment=Configuration utility for Vekora keyboards\n"
        "Exec=" +
        ExecValue(path) +
        "\n"
        "Icon=vekora-control-hub\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n";
    return WriteFileAtomically(entry, content, 0644);
}

StoreResult EnableAutostart() {
    return EnableAutostart(ProgramFile());
}

StoreResult DisableAutostart() {
    const fs::path entry = AutostartEntryFile();
    if (entry.empty())
        return StoreResult::Failure(StoreError::NoDatabase,
                                    "the autostart folder cannot be determined (no home folder)");
    std::error_code ec;
    fs::remove(entry, ec);
    if (ec)
        return ErrnoFailure(ec.value(), "remove", entry.string());
    return {};
}

}  // namespace vekora
