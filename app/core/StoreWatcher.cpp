#include "app/core/StoreWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "app/store/Folders.h"

namespace vekora {

StoreWatcher::StoreWatcher(const std::vector<std::filesystem::path>& folders)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) {
        return;
    }
    // Whole-file writes (the settings file is replaced by a rename; SQLite writes in place and
    // closes its journal) are what matter; reads and attribute changes are not.
    constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MODIFY;
    for (const auto& folder : folders) {
        inotify_add_watch(fd_, folder.c_str(), kMask | IN_ONLYDIR);
    }
}

StoreWatcher::~StoreWatcher() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::vector<std::filesystem::path> StoreWatcher::ProgramFolders() {
    return {DatabaseFolder(), SettingsFolder(), AutostartFolder()};
}

bool StoreWatcher::TakeEvents() {
    if (fd_ < 0) {
        return false;
    }
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        for (ssize_t offset = 0; offset < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            if (!(event->mask & IN_IGNORED)) {
                changed = true;
            }
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

}  // namespace vekora
