// A disk that fails on request, for SQLite: a VFS wrapped around the default one and
// installed as the default while the object lives. It can make every write fail as a full
// disk does (SQLITE_FULL), or kill the process with SIGKILL right before its Nth write, the
// way a crash or `kill -9` would stop it in the middle of a commit.
//
// Tests use it where the real thing (a small tmpfs, see PrivateMounts.h) is not available,
// and to stop a process at an exact point of its writes.
#pragma once

#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace vekora::testing {

class FaultyDisk {
public:
    FaultyDisk() {
        State& s = state();
        s.real = sqlite3_vfs_find(nullptr);
        vfs_ = *s.real;
        vfs_.zName = "vekora-faulty-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.pNext = nullptr;
        s.full = false;
        s.killAt = 0;
        s.writes = 0;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(state().real, 1);
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // While full, every write and every growing truncate fails with SQLITE_FULL.
    void SetFull(bool full) { state().full = full; }
    // Kills the process right before the `n`th write from now (n >= 1); 0 turns it off.
    void KillAtWrite(int n) {
        state().writes = 0;
        state().killAt = n;
    }
    // Writes since the last KillAtWrite (or since construction).
    int writes() const { return state().writes; }

private:
    struct State {
        sqlite3_vfs* real = nullptr;
        std::atomic<bool> full{false};
        std::atomic<int> killAt{0};
        std::atomic<int> writes{0};
    };
    static State& state() {
        static State s;
        return s;
    }

    // Our file, followed in the same allocation by the real VFS's file.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        State& s = state();
        const int count = ++s.writes;
        if (s.killAt > 0 && count >= s.killAt)
            ::raise(SIGKILL);
        if (s.full)
            return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        sqlite3_int64 current = 0;
        if (state().full && Real(f)->pMethods->xFileSize(Real(f), &current) == SQLITE_OK &&
            size > current)
            return SQLITE_FULL;
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) {
        return Real(f)->pMethods->xUnlock(Real(f), level);
    }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }

    static const sqlite3_io_methods* Methods() {
        // Version 1: no shared memory (we use rollback journals) and no memory mapping, so
        // every write goes through Write.
        static const sqlite3_io_methods methods = {
            1,
            &Close,
            &Read,
            &Write,
            &Truncate,
            &Sync,
            &FileSize,
            &Lock,
            &Unlock,
            &CheckReservedLock,
            &FileControl,
            &SectorSize,
            &DeviceCharacteristics,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
        };
        return &methods;
    }

    static int Open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* f, int flags,
                    int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        std::memset(file, 0, sizeof(File));
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        sqlite3_vfs* real = state().real;
        const int rc = real->xOpen(real, name, file->real, flags, outFlags);
        file->base.pMethods = rc == SQLITE_OK ? Methods() : nullptr;
        return rc;
    }

    sqlite3_vfs vfs_{};
};

}  // namespace vekora::testing
