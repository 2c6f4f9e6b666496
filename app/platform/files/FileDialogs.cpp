/*
 * Builds the backend chain for this desktop and holds checks shared by the backends.
 * CreateFileDialogs() reads the environment. A script variable replaces every backend. Otherwise
 * VEKORA_FILE_CHOOSER filters the list portal, zenity, kdialog, with kdialog moved ahead of zenity
 * when XDG_CURRENT_DESKTOP contains KDE, and the list is wrapped in FallbackFileDialogs.
 * CheckChoice() turns a reported path into Chosen or Failed.
 */
#include "app/platform/files/FileDialogs.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/features/text/LocalText.h"
#include "app/platform/files/FallbackFileDialogs.h"
#include "app/platform/files/PortalFileDialogs.h"
#include "app/platform/files/ProcessFileDialogs.h"
#include "app/platform/files/ScriptedFileDialogs.h"
#include "app/store/LanguageIds.h"

namespace vekora {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so callers only test for emptiness.
    return value != nullptr ? value : "";
}

bool OnKde() {
    return Environment("XDG_CURRENT_DESKTOP").find("KDE") != std::string::npos;
}

}  // namespace

FileDialogResult CheckChoice(FileDialogKind kind, const std::filesystem::path& path) {
    FileDialogResult result;
    // The error_code overloads make filesystem errors, such as a missing permission, read as false
    // instead of throwing.
    std::error_code ec;
    // A relative path such as "docs/a.xml" is refused before the filesystem is asked.
    if (path.empty() || !path.is_absolute()) {
        result.error = "the dialog returned no usable path";
    } else if (kind == FileDialogKind::ChooseFolder && !std::filesystem::is_directory(path, ec)) {
        result.error = "the chosen folder does not exist: " + path.string();
    } else if (kind == FileDialogKind::OpenFile && !std::filesystem::is_regular_file(path, ec)) {
        result.error = "the chosen file does not exist: " + path.string();
    } else {
        result.outcome = FileDialogOutcome::Chosen;
        result.path = path;
    }
    return result;
}

std::string NoFileChooserMessage() {
    if (CurrentLanguage() == kLanguageChinese) {
        return "没有可用的文件选择窗口。请安装软件包 \"zenity\"（或桌面门户，例如 "
               "\"xdg-desktop-portal-gtk\"）。";
    }
    return "No file chooser is available. Please install the package \"zenity\" (or a desktop "
           "portal such as \"xdg-desktop-portal-gtk\").";
}

std::unique_ptr<FileDialogs> CreateFileDialogs() {
    const std::string script = Environment("VEKORA_FILE_CHOOSER_SCRIPT");
    if (!script.empty()) {
        return std::make_unique<ScriptedFileDialogs>(script,
                                                     Environment("VEKORA_FILE_CHOOSER_LOG"));
    }
    const std::string only = Environment("VEKORA_FILE_CHOOSER");
    // With VEKORA_FILE_CHOOSER=zenity only zenity is added. A value matching no backend, such as
    // "none", leaves the list empty, so every request fails with NoFileChooserMessage().
    auto wanted = [&](std::string_view name) { return only.empty() || only == name; };
    std::vector<std::unique_ptr<FileDialogs>> backends;
    if (wanted("portal")) {
        backends.push_back(std::make_unique<PortalFileDialogs>());
    }
    // On KDE its own dialog program comes before the GTK one.
    const bool kdeFirst = OnKde();
    if (kdeFirst && wanted("kdialog")) {
        backends.push_back(std::make_unique<ProcessFileDialogs>(ProcessFileDialogs::Tool::Kdialog));
    }
    if (wanted("zenity")) {
        backends.push_back(std::make_unique<ProcessFileDialogs>(ProcessFileDialogs::Tool::Zenity));
    }
    if (!kdeFirst && wanted("kdialog")) {
        backends.push_back(std::make_unique<ProcessFileDialogs>(ProcessFileDialogs::Tool::Kdialog));
    }
    return std::make_unique<FallbackFileDialogs>(std::move(backends));
}

}  // namespace vekora
