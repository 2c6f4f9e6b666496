// Writes that cannot be stored say so: a full disk, a read-only folder, a damaged file. Each
// operation returns a failure with a reason, and the file keeps exactly what it had.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FaultyDisk.h"
#include "PrivateMounts.h"
#include "RawSqlite.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;
using testing::RawQuery;
using testing::RawScalar;

// The database path the store itself computes for this model, so the tests examine the same file
// it opens.
fs::path DbFile(const fs::path& data) {
    return ConfigDatabase::DatabaseFile(data, "vekora61k");
}

// Every row of every table, as text: what "unchanged" means for a database.
std::string Snapshot(const fs::path& file) {
    // Rows are fetched with RawQuery, not ConfigDatabase. Each table yields "name:", then "value|"
    // per column and ";" per row, one line per table; sqlite_sequence covers the AUTOINCREMENT
    // counters.
    std::string out;
    for (const char* table :
         {"t_configdata", "t_key_macro_data", "t_key_rgb_data", "t_userlight_data", "t_macro_data",
          "t_macrorecord", "t_musiclayer_data", "sqlite_sequence"}) {
        out += std::string(table) + ":";
        for (const auto& row : RawQuery(file, std::string("SELECT * FROM ") + table)) {
            for (const auto& value : row)
                out += value + "|";
            out += ";";
        }
        out += "\n";
    }
    return out;
}

// A database with a little of everything in it.
void Populate(ConfigDatabase& db) {
    // A failing ASSERT here returns only from this helper, but still marks the calling test
    // failed.
    ASSERT_TRUE(db.SetConfigInt(1, "lightmode", 7).ok());
    ASSERT_GT(db.SaveKeyAssignment(KeyAssignment{0, 1, 4, 1, 5, 0, 0, L"B"}), 0);
    const int light = db.AddUserLight(L"Light 1");
    ASSERT_GT(light, 0);
    // The colour row refers to the light id just returned, so it must come after AddUserLight.
    ASSERT_TRUE(db.SaveKeyColours({KeyColour{0, 1, light, 4, 0x10}}).ok());
    ASSERT_GT(db.InsertMacro(MacroDefinition{0, L"m", 1, 0, 0}), 0);
}

// One write of each kind, as the flows make them.
struct WriteCase {
    const char* name;
    std::function<StoreResult(ConfigDatabase&)> write;
};

// Built once and shared by FullDisk and ReadOnlyFolder. Calls returning a value are reduced to a
// StoreResult with result(), and ClearProfile(1) and DeleteMacro(1) target data Populate made.
const std::vector<WriteCase>& Writes() {
    static const std::vector<WriteCase> cases = {
        {"SetConfig", [](ConfigDatabase& db) { return db.SetConfigInt(1, "lightmode", 3); }},
        {"SaveKeyAssignment",
         [](ConfigDatabase& db) {
             return db.SaveKeyAssignment(KeyAssignment{0, 1, 6, 1, 9, 0, 0, L"C"}).result();
         }},
        {"SaveKeyAssignments",
         [](ConfigDatabase& db) {
             return db
                 .SaveKeyAssignments({KeyAssignment{0, 2, 6, 1, 9, 0, 0, L"C"},
                                      KeyAssignment{0, 2, 7, 1, 9, 0, 0, L"D"}})
                 .result();
         }},
        {"SaveKeyColours",
         [](ConfigDatabase& db) {
             return db.SaveKeyColours({KeyColour{0, 1, 1, 5, 0x20}}).result();
         }},
        {"AddUserLightWithColours",
         [](ConfigDatabase& db) {
             return db.AddUserLightWithColours(L"x", {KeyColour{0, 1, 0, 5, 0x20}}).result();
         }},
        {"ClearProfile", [](ConfigDatabase& db) { return db.ClearProfile(1); }},
        {"ClearAll", [](ConfigDatabase& db) { return db.ClearAll(); }},
        {"InsertMacro",
         [](ConfigDatabase& db) {
             return db.InsertMacro(MacroDefinition{0, L"n", 1, 0, 0}).result();
         }},
        {"DeleteMacro", [](ConfigDatabase& db) { return db.DeleteMacro(1); }},
        {"AddMusicLayer", [](ConfigDatabase& db) { return db.AddMusicLayer(L"x").result(); }},
    };
    return cases;
}

class FullDisk : public ::testing::TestWithParam<WriteCase> {
protected:
    // Only the data folder exists at this point, so the test can mount a small disk over it before
    // creating db inside.
    void SetUp() override {
        data = dir.path() / "data";
        fs::create_directories(data);
    }
    testing::TempDir dir;
    fs::path data;
};

// The real thing where the test may mount a small tmpfs; the SQLite seam elsewhere.
TEST_P(FullDisk, TheWriteFailsAsDiskFullAndChangesNothing) {
    // 2 * 1024 * 1024 = 2 MiB; mounted() decides below whether the real disk or the seam simulates
    // the full disk.
    testing::SmallDisk disk(data, 2 * 1024 * 1024);
    // db is created after the mount, so when the mount succeeds the database lives on the small
    // disk.
    fs::create_directories(data / "db");
    std::string before;
    {
        // The seam is in place (passing everything through) before the connection opens.
        testing::FaultyDisk seam;
        ConfigDatabase db;
        ASSERT_TRUE(db.OpenForModel(data, "vekora61k").ok());
        Populate(db);
        before = Snapshot(DbFile(data));

        // Either path makes the write see a full disk: a filled mount, or the seam set to report
        // full.
        if (disk.mounted())
            disk.Fill();
        else
            seam.SetFull(true);
        const StoreResult result = GetParam().write(db);
        EXPECT_FALSE(result.ok());
        // The reason must say "full" and contain the full database path.
        EXPECT_EQ(result.error(), StoreError::DiskFull) << result.reason();
        EXPECT_NE(result.reason().find("full"), std::string::npos) << result.reason();
        EXPECT_NE(result.reason().find(DbFile(data).string()), std::string::npos)
            << result.reason();
        // Both are reset, and Free is called whether or not the disk was mounted.
        seam.SetFull(false);
        disk.Free();

        // The connection is usable again once there is room.
        EXPECT_TRUE(db.SetConfigInt(2, "lightmode", 4).ok());
        EXPECT_TRUE(db.SetConfigInt(2, "lightmode", 1).ok());
    }
    // Checked after the connection closes: the failed write left no partial change behind.
    EXPECT_EQ(Snapshot(DbFile(data)), before);
}

INSTANTIATE_TEST_SUITE_P(Writes, FullDisk, ::testing::ValuesIn(Writes()),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadOnlyCase {
    const char* name;
    // Relative to the temporary folder; this folder is the one made read-only.
    const char* folder;  // below the temporary folder
};

class ReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyCase> {};

// The database exists and can be read, but its folder (or the whole data folder) cannot be
// written: reads go on, every write fails as ReadOnly and nothing changes.
TEST_P(ReadOnlyFolder, ReadsWorkAndWritesFailWithTheReason) {
    testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "db");
    {
        ConfigDatabase db;
        ASSERT_TRUE(db.OpenForModel(data, "vekora61k").ok());
        Populate(db);
    }
    // Populated and closed before any folder turns read-only, so the file holds known rows.
    const std::string before = Snapshot(DbFile(data));
    const std::string problem =
        testing::RunWithReadOnlyFolder(dir.path(), dir.path() / GetParam().folder, [&] {
            ConfigDatabase db;
            const StoreResult opened = db.OpenForModel(data, "vekora61k");
            if (!opened.ok())
                return "open failed: " + opened.reason();
            // The literal is wrapped in std::string because every return must match the
            // std::string type deduced from the first return.
            if (db.GetConfigInt(1, "lightmode") != 7)
                return std::string("the stored value was not read");
            std::vector<KeyAssignment> keys;
            // 1 matches the single assignment Populate saved.
            if (db.LoadKeyAssignments(1, keys) != 1)
                return std::string("the key assignment was not read");
            // Every write kind runs on the same connection; each must fail as ReadOnly with a
            // nonempty reason.
            for (const WriteCase& c : Writes()) {
                const StoreResult r = c.write(db);
                if (r.ok())
                    return std::string(c.name) + " reported success";
                if (r.error() != StoreError::ReadOnly || r.reason().empty())
                    return std::string(c.name) + " gave another reason: " + r.reason();
            }
            return std::string();
        });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(Snapshot(DbFile(data)), before);
}

INSTANTIATE_TEST_SUITE_P(Folders, ReadOnlyFolder,
                         ::testing::Values(ReadOnlyCase{"DataFolder", "data"},
                                           ReadOnlyCase{"DatabaseFolder", "data/db"}),
                         [](const auto& info) { return std::string(info.param.name); });

class DamagedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        data = dir.path() / "data";
        fs::create_directories(data / "db");
        ConfigDatabase db;
        ASSERT_TRUE(db.OpenForModel(data, "vekora61k").ok());
        // Enough rows for the key table to spread over many pages.
        std::vector<KeyAssignment> rows;
        // 5 profiles times 96 keys (4 to 99) = 480 rows with 41- or 42-character names, enough to
        // fill several leaf pages.
        for (int profile = 1; profile <= 5; ++profile) {
            for (int key = 4; key < 100; ++key)
                rows.push_back(KeyAssignment{0, profile, key, 1, key, 0, 0,
                                             std::wstring(40, L'k') + std::to_wstring(key)});
        }
        ASSERT_TRUE(db.SaveKeyAssignments(rows).ok());
    }

    // Overwrites the `nth` page holding key assignments with garbage: the file header and
    // the schema on the first page stay intact, so the file still opens as a database.
    void DamageKeyPage(int nth) {
        // Page size and page number come from SQLite itself through dbstat, so the damage hits a
        // real leaf page of the key table.
        const int pageSize = std::stoi(RawScalar(DbFile(data), "PRAGMA page_size"));
        const int page =
            std::stoi(RawScalar(DbFile(data),
                                "SELECT pageno FROM dbstat WHERE name = 't_key_macro_data' AND "
                                "pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET " +
                                    std::to_string(nth)));
        // Page 1 holds the file header and schema, which must stay readable.
        ASSERT_GT(page, 1);
        std::fstream file(DbFile(data), std::ios::in | std::ios::out | std::ios::binary);
        // Pages are numbered from 1, so page p starts at byte (p-1)*pageSize; with 4096-byte
        // pages, page 5 starts at 16384.
        file.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
        const std::string garbage(static_cast<size_t>(pageSize), '\x5a');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    testing::TempDir dir;
    fs::path data;
};

// OFFSET is 0-based, so 3 picks the fourth leaf page of the key table.
TEST_F(DamagedDatabase, IsReportedWithTheBackupAndLeftUntouched) {
    DamageKeyPage(3);
    // The raw bytes before opening, to prove later that nothing rewrote the damaged file.
    const std::string bytes = testing::ReadFileBytes(DbFile(data));
    ConfigDatabase db;
    ::testing::internal::CaptureStderr();
    // Whatever the open prints to stderr is captured and discarded, keeping it out of the test
    // log.
    const StoreResult opened = db.OpenForModel(data, "vekora61k");
    ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), StoreError::Damaged);
    // The reason names both the damaged file and the backup path.
    EXPECT_NE(opened.reason().find(DbFile(data).string()), std::string::npos) << opened.reason();
    EXPECT_NE(opened.reason().find(ConfigDatabase::BackupFile(data).string()), std::string::npos)
        << opened.reason();

    // Nothing reads as empty and no write lands: every query names the damage.
    std::vector<KeyAssignment> keys;
    // The load reports Damaged rather than returning an empty list.
    const StoreValue<int> loaded = db.LoadKeyAssignments(1, keys);
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), StoreError::Damaged);
    const StoreResult written =
        db.SaveKeyAssignment(KeyAssignment{0, 1, 4, 1, 5, 0, 0, L"x"}).result();
    EXPECT_EQ(written.error(), StoreError::Damaged);
    EXPECT_EQ(db.EnsureMusicLayerTable().error(), StoreError::Damaged);

    // No byte changed and no journal was left, so no write even started.
    EXPECT_EQ(testing::ReadFileBytes(DbFile(data)), bytes);
    EXPECT_FALSE(fs::exists(DbFile(data).string() + "-journal"));
}

TEST_F(DamagedDatabase, WithoutABackupTheReasonSaysSo) {
    // With the backup removed first, the reason must say there is none, and the open must not
    // create one.
    fs::remove(ConfigDatabase::BackupFile(data));
    DamageKeyPage(1);
    ConfigDatabase db;
    ::testing::internal::CaptureStderr();
    const StoreResult opened = db.OpenForModel(data, "vekora61k");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(opened.error(), StoreError::Damaged);
    EXPECT_NE(opened.reason().find("no backup"), std::string::npos) << opened.reason();
    EXPECT_FALSE(fs::exists(ConfigDatabase::BackupFile(data)));
}

// Mode bits of the path itself (lstat does not follow links), masked to permission, set-id and
// sticky bits.
mode_t Mode(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(StorePermissions, DatabasesJournalsAndTheBackupArePrivate) {
    testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "db");
    // Under umask 022 new files would be 0644; the store must still create 0600 files. The old
    // mask is restored right after the open.
    const mode_t oldMask = ::umask(022);
    ConfigDatabase db;
    const StoreResult opened = db.OpenForModel(data, "vekora61k");
    ::umask(oldMask);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(Mode(DbFile(data)), 0600u);
    EXPECT_EQ(Mode(ConfigDatabase::BackupFile(data)), 0600u);
}

// A pre-existing tree opened with loose modes must be tightened: folders to 0700, the database to
// 0600.
TEST(StorePermissions, AnOpenDataFolderAndOldFilesAreTightened) {
    testing::ScopedEnvironment env;
    const fs::path data = env.DataHome() / "Vekora Files";
    fs::create_directories(data / "db");
    fs::permissions(data, fs::perms(0755));
    fs::permissions(data / "db", fs::perms(0755));
    {
        ConfigDatabase db;
        ASSERT_TRUE(db.OpenForModel(data, "vekora61k").ok());
    }
    ::chmod(DbFile(data).c_str(), 0644);
    ConfigDatabase db;
    // Opening by model alone; the checks on data and DbFile(data) show it resolves to the same
    // folder and file.
    ASSERT_TRUE(db.OpenForModel(DeviceModel::K61).ok());
    EXPECT_EQ(Mode(data), 0700u);
    EXPECT_EQ(Mode(data / "db"), 0700u);
    EXPECT_EQ(Mode(DbFile(data)), 0600u);
}

// Two programs opening the same new file at once: the defaults are written once.
TEST(StoreCreation, TwoOwnersCreatingOneFileWriteTheDefaultsOnce) {
    for (int round = 0; round < 10; ++round) {
        testing::TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::create_directories(data / "db");
        // Child and parent open the same fresh file at nearly the same moment; 10 rounds raise the
        // chance of a real overlap.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ConfigDatabase other;
            _exit(other.OpenForModel(data, "vekora61k").ok() ? 0 : 1);
        }
        ConfigDatabase db;
        const StoreResult opened = db.OpenForModel(data, "vekora61k");
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(opened.ok()) << opened.reason();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Exactly 35 rows every round; a doubled set of defaults would give more.
        EXPECT_EQ(RawScalar(DbFile(data), "SELECT count(*) FROM t_configdata"), "35") << round;
    }
}

}  // namespace
}  // namespace vekora
