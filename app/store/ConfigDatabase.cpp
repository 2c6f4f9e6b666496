// ConfigDatabase: opening, creating and closing the per-model file, the words for failures,
// and the per-profile configuration values. The other queries live in
// ConfigDatabase<Area>.cpp.
#include "app/store/ConfigDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "app/device/Diagnostics.h"
#include "app/device/ModelNames.h"
#include "app/store/AtomicFile.h"
#include "app/store/ConfigQuery.h"
#include "app/store/ConfigSql.h"
#include "app/store/Folders.h"
#include "app/store/NumberText.h"
#include "app/store/SQLiteAutoTransaction.h"

namespace vekora {

using detail::RunChange;

namespace {

constexpr int kOpenExistingFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
constexpr int kOpenCreateFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;

// The settings are the user's own: nobody else may read a macro's name. SQLite gives its
// journals the mode of the database file, so they are private too.
constexpr unsigned kFileMode = 0600;

// Several owners keep a connection to the same file; a writer waits this long for another
// connection's lock instead of losing its change at once.
constexpr int kBusyTimeoutMs = 3000;

struct DefaultConfig {
    const char* key;
    const char* value;
};

// Written for each profile 1..5 when a file is created, in this order.
constexpr std::array<DefaultConfig, 7> kDefaultConfig = {{
    {"version", "1.0.1"},
    {"lightmode", "1"},
    {"userlight", "0"},
    {"disable_gamemode", "0"},
    {"disable_win", "0"},
    {"disable_alttab", "0"},
    {"disable_altf4", "0"},
}};

constexpr int kProfileCount = 5;

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

void ReportUnusable(const StoreResult& result) {
    ReportDiagnostic(result.reason());
}

// The first column of the first row, as text.
int FirstText(void* context, int columns, char** values, char** /*names*/) {
    auto* out = static_cast<std::string*>(context);
    if (out->empty() && columns > 0 && values[0] != nullptr)
        *out = values[0];
    return 0;
}

int CountFirstColumn(void* context, int columns, char** values, char** /*names*/) {
    if (columns > 0 && values[0] != nullptr)
        *static_cast<int*>(context) = ParseLenientInt(values[0]);
    return 0;
}

bool IsBusy(int rc) {
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

}  // namespace

std::filesystem::path ConfigDatabase::DatabaseFile(const std::filesystem::path& dataFolder,
                                                   std::string_view stem) {
    return dataFolder / "db" / (std::string(stem) + "_datav1.db");
}

std::filesystem::path ConfigDatabase::BackupFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "db" / "data_bak.db";
}

StoreResult ConfigDatabase::Failure(int rc) const {
    if (rc == SQLITE_MISUSE && !db_.IsOpen())
        return openResult_.ok()
                   ? StoreResult::Failure(StoreError::NoDatabase, "no settings database is open")
                   : openResult_;
    const std::string file = Quoted(path_);
    switch (rc & 0xFF) {
        case SQLITE_FULL:
            return StoreResult::Failure(StoreError::DiskFull,
                                        "the disk holding " + file + " is full");
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return StoreResult::Failure(StoreError::ReadOnly,
                                        file + " cannot be written (read-only file or folder)");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreResult::Failure(StoreError::Busy,
                                        file + " is kept busy by another program");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StoreResult::Failure(StoreError::Damaged, file + " is damaged");
        case SQLITE_TOOBIG:
            return StoreResult::Failure(StoreError::TooLarge, "a value is too large to store");
        default:
            return StoreResult::Failure(StoreError::Io, file + ": " + SQLiteDB::ResultText(rc));
    }
}

StoreResult ConfigDatabase::Judge(int rc) const {
    return detail::StepSucceeded(rc) ? StoreResult{} : Failure(rc);
}

StoreResult ConfigDatabase::openResult() const {
    std::lock_guard lock(mutex_);
    return openResult_;
}

bool ConfigDatabase::readOnly() const {
    std::lock_guard lock(mutex_);
    return db_.IsReadOnly();
}

StoreResult ConfigDatabase::OpenForModel(const std::filesystem::path& dataFolder,
                                         std::string_view stem) {
    std::lock_guard lock(mutex_);
    if (stem.empty()) {
        // A model without a database: nothing may reach another model's file.
        db_.Close();
        path_.clear();
        opened_ = false;
        openResult_ = StoreResult::Failure(StoreError::NoDatabase,
                                           "this keyboard model keeps no settings database");
        return openResult_;
    }
    const std::filesystem::path file = DatabaseFile(dataFolder, stem);
    const std::string newPath = file.string();
    // A connection to another model's file must not serve this model's queries.
    if (db_.IsOpen() && newPath != path_)
        db_.Close();
    path_ = newPath;

    StoreResult result;
    std::error_code ec;
    if (db_.IsOpen()) {
        result = StoreResult{};
    } else if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        result = OpenExisting(dataFolder);
    } else {
        // The file is made by us, empty and private, before SQLite sees it; one that appears
        // meanwhile is opened as it is.
        const int created = CreateEmptyFile(file, kFileMode);
        if (created == 0 || created == EEXIST) {
            result = OpenExisting(dataFolder);
        } else {
            result = ErrnoFailure(created, "create the settings database", newPath);
            ReportUnusable(result);
        }
    }
    // A file that is not a database is not worth keeping as the one backup.
    if (result.ok())
        CopyToBackupOnce(dataFolder);
    opened_ = result.ok();
    openResult_ = result;
    return result;
}

StoreResult ConfigDatabase::OpenForModel(DeviceModel model) {
    const std::string_view stem = DatabaseStem(model);
    const std::filesystem::path data = DataFolder();
    if (stem.empty())
        return OpenForModel(data, std::string_view{});
    // Without a data folder (no home directory) or its "db" folder there is no file to open.
    StoreResult made = data.empty() ? StoreResult::Failure(StoreError::NoDatabase,
                                                           "the data folder cannot be determined "
                                                           "(no home folder)")
                                    : CreateFolderPath(data / "db");
    if (!made.ok()) {
        std::lock_guard lock(mutex_);
        db_.Close();
        path_.clear();
        opened_ = false;
        openResult_ = made;
        return made;
    }
    // Folders from older versions (or made by hand) may let others read the settings.
    MakeFolderPrivate(data);
    MakeFolderPrivate(data / "db");
    return OpenForModel(data, stem);
}

StoreResult ConfigDatabase::OpenExisting(const std::filesystem::path& dataFolder) {
    if (!db_.Open(path_.c_str(), kOpenExistingFlags)) {
        const StoreResult result = StoreResult::Failure(
            StoreError::ReadOnly, "the settings database " + Quoted(path_) + " cannot be opened");
        ReportUnusable(result);
        return result;
    }
    db_.SetBusyTimeout(kBusyTimeoutMs);
    // Files of older versions were readable by everyone.
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::chmod(path_.c_str(), st.st_mode & 0700);

    // SQLite reads the pages only when a query needs them: a file whose first page is fine
    // but whose later pages are damaged would answer "no rows" and lose every write. Look at
    // every page now.
    std::string verdict;
    const int rc = db_.Exec("PRAGMA quick_check", FirstText, &verdict);
    if (IsBusy(rc))
        return {};  // another owner holds the file for a moment; the queries will wait
    if (rc != SQLITE_OK || verdict != "ok") {
        db_.Close();
        std::error_code ec;
        const std::filesystem::path backup = BackupFile(dataFolder);
        const std::string copy =
            std::filesystem::exists(backup, ec)
                ? "a copy made when the first settings database was created is " +
                      Quoted(backup.string())
                : "there is no backup copy";
        const StoreResult result = StoreResult::Failure(
            StoreError::Damaged, "the settings database " + Quoted(path_) +
                                     " is damaged or not a database; it was left untouched and "
                                     "this keyboard's settings are unavailable (" +
                                     copy + ")");
        ReportUnusable(result);
        return result;
    }
    // A valid but empty database is what an interrupted first start leaves behind (and what
    // OpenForModel creates); it holds no settings, so giving it its schema and defaults loses
    // nothing.
    int tables = -1;
    const int counted = db_.Exec("SELECT count(*) FROM sqlite_master", CountFirstColumn, &tables);
    if (IsBusy(counted))
        return {};
    if (counted != SQLITE_OK)
        return Failure(counted);
    if (tables == 0) {
        StoreResult filled = FillNewFile();
        if (!filled.ok())
            ReportUnusable(filled);
        return filled;
    }
    return {};
}

StoreResult ConfigDatabase::CreateDatabase() {
    std::lock_guard lock(mutex_);
    return CreateDatabaseLocked();
}

StoreResult ConfigDatabase::CreateDatabaseLocked() {
    if (db_.IsOpen())
        return {};
    if (path_.empty())
        return openResult_;
    if (const int created = CreateEmptyFile(path_, kFileMode); created != 0 && created != EEXIST)
        return ErrnoFailure(created, "create the settings database", path_);
    if (!db_.Open(path_.c_str(), kOpenCreateFlags))
        return StoreResult::Failure(StoreError::ReadOnly,
                                    "the settings database " + Quoted(path_) + " cannot be opened");
    db_.SetBusyTimeout(kBusyTimeoutMs);
    return FillNewFile();
}

StoreResult ConfigDatabase::FillNewFile() {
    // One transaction: the new file gets its schema and defaults in one write, and an
    // interruption leaves either all of it or an empty file that the next open completes.
    // It holds the write lock from the start: another program opening the same new file at
    // this moment finds it complete afterwards instead of adding the defaults a second time.
    SQLiteAutoTransaction transaction(&db_, true);
    if (transaction.beginResult() != SQLITE_OK)
        return Failure(transaction.beginResult());
    int tables = -1;
    int failed = db_.Exec("SELECT count(*) FROM sqlite_master", CountFirstColumn, &tables);
    if (failed == SQLITE_OK && tables > 0)
        return Judge(transaction.CommitOrRollback(SQLITE_OK));
    for (const char* statement : sql::kSchema) {
        const int rc = db_.Exec(statement);
        if (rc != SQLITE_OK && failed == 0)
            failed = rc;
    }
    for (int profile = 1; profile <= kProfileCount; ++profile) {
        const int rc = InsertDefaultConfig(profile);
        if (rc != 0 && failed == 0)
            failed = rc;
    }
    return Judge(transaction.CommitOrRollback(failed));
}

int ConfigDatabase::InsertDefaultConfig(int profile) {
    int failed = 0;
    for (const DefaultConfig& entry : kDefaultConfig) {
        const int rc = RunChange(db_, sql::kInsertConfig, {profile, entry.key, entry.value});
        if (rc != 0 && failed == 0)
            failed = rc;
    }
    return failed;
}

void ConfigDatabase::CopyToBackupOnce(const std::filesystem::path& dataFolder) {
    // The copy never replaces a backup that is there (or appeared meanwhile) and never
    // follows a link planted in its place. A failed copy is of no consequence: the backup is
    // never read by the program.
    CopyToNewFile(path_, BackupFile(dataFolder), kFileMode);
}

StoreValue<int> ConfigDatabase::EnsureMusicLayerTable() {
    std::lock_guard lock(mutex_);
    if (path_.empty())
        return {0, openResult_};
    if (!openResult_.ok() && openResult_.error() == StoreError::Damaged)
        return {0, openResult_};
    if (opened_)
        db_.Close();
    opened_ = db_.Open(path_.c_str(), kOpenExistingFlags);
    if (!opened_)
        return {
            0, StoreResult::Failure(StoreError::ReadOnly, "the settings database " + Quoted(path_) +
                                                              " cannot be opened")};
    db_.SetBusyTimeout(kBusyTimeoutMs);
    const int tableRc = db_.Exec(sql::kMusicLayerTable);
    if (tableRc != SQLITE_OK)
        return {0, Failure(tableRc)};
    const int indexRc = db_.Exec(sql::kMusicLayerIndex);
    if (indexRc != SQLITE_OK)
        return {0, Failure(indexRc)};
    return 2;
}

void ConfigDatabase::Close() {
    std::lock_guard lock(mutex_);
    db_.Close();
    opened_ = false;
    openResult_ = StoreResult::Failure(StoreError::NoDatabase, "no settings database is open");
}

StoreResult ConfigDatabase::SetConfig(int profile, std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    return Judge(RunChange(db_, sql::kUpdateConfig, {value, profile, key}));
}

StoreResult ConfigDatabase::GetConfig(int profile, std::string_view key, std::string& value) {
    std::lock_guard lock(mutex_);
    value.clear();
    SQLiteStatement statement;
    const int prepared = detail::PrepareWith(db_, statement, sql::kSelectConfig, {profile, key});
    const int rc = prepared == 0 ? statement.Step() : prepared;
    if (rc == SQLITE_ROW) {
        const char* text = statement.ColumnText(0);
        value = text != nullptr ? text : "";
        return {};
    }
    if (rc == SQLITE_DONE)
        return StoreResult::Failure(
            StoreError::NotFound,
            "no value \"" + std::string(key) + "\" in profile " + std::to_string(profile));
    // The query could not run at all (no connection, no table, unreadable file): answer the
    // neutral "0" and try to give the key a row. Not while another owner merely holds the
    // file: the row may well exist, and a second one would only duplicate it.
    const StoreResult failure = Failure(rc);
    value = "0";
    if (!IsBusy(rc))
        RunChange(db_, sql::kInsertConfig, {profile, key, "0"});
    return failure;
}

StoreResult ConfigDatabase::SetConfigInt(int profile, std::string_view key, int value) {
    return SetConfig(profile, key, FormatInt(value));
}

int ConfigDatabase::GetConfigInt(int profile, std::string_view key) {
    std::string value;
    GetConfig(profile, key, value);
    return ParseLenientInt(value);
}

}  // namespace vekora
