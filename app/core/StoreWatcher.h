// StoreWatcher: notices when another program (a vekora-ctl, a second window of another user
// session) changes what the window shows: the databases in the data folder's "db" folder, the
// settings file and the autostart entry. It watches those folders with inotify; the
// application core's thread polls Fd() and, when it is readable, drains the events and reloads
// what is shown (AppCore::ReloadFromStore, which reads only, so the window's own writes cost
// one harmless reload and no loop).
//
// Linux-only (inotify); a folder that does not exist yet is simply not watched.
#pragma once

#include <filesystem>
#include <vector>

namespace vekora {

class StoreWatcher {
public:
    explicit StoreWatcher(const std::vector<std::filesystem::path>& folders);
    ~StoreWatcher();
    StoreWatcher(const StoreWatcher&) = delete;
    StoreWatcher& operator=(const StoreWatcher&) = delete;

    // The folders of the program: the databases', the settings' and the autostart entry's.
    static std::vector<std::filesystem::path> ProgramFolders();

    // Readable when events wait; -1 when inotify is unavailable.
    int Fd() const { return fd_; }
    // Reads every waiting event; true when any was a change (a write finished, a file
    // created, renamed into place or removed).
    bool TakeEvents();

private:
    int fd_ = -1;
};

}  // namespace vekora
