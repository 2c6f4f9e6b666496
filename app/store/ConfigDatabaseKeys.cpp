// ConfigDatabase: user lights, their key colours, key assignments and the profile resets.
#include <sqlite3.h>

#include <map>
#include <utility>

#include "app/store/ConfigDatabase.h"
#include "app/store/ConfigQuery.h"
#include "app/store/ConfigSql.h"
#include "app/store/SQLiteAutoTransaction.h"
#include "app/store/Utf8.h"

namespace vekora {

using detail::ColumnWide;
using detail::PrepareWith;
using detail::RunChange;
using detail::RunInsert;
using detail::StepAgain;

namespace {

// User lights and music layers are shared by all profiles and always stored with profile 1.
constexpr int kSharedProfile = 1;
constexpr int kNewLightSpeed = 10;
constexpr int kNewLightBrightness = 10;

// The rows of a batch that survive it: when a key appears several times, each later row
// replaces the earlier ones (a delete and an insert), so only its last row matters, at the
// place of that last row. Rows are given by their key; the result lists the indexes to run,
// in order.
template <typename Row, typename KeyOf>
std::vector<size_t> LastRowPerKey(const std::vector<Row>& rows, KeyOf keyOf) {
    std::map<decltype(keyOf(rows.front())), size_t> last;
    for (size_t i = 0; i < rows.size(); ++i)
        last[keyOf(rows[i])] = i;
    std::vector<bool> keep(rows.size(), false);
    for (const auto& [key, index] : last)
        keep[index] = true;
    std::vector<size_t> order;
    order.reserve(last.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (keep[i])
            order.push_back(i);
    }
    return order;
}

}  // namespace

StoreValue<int> ConfigDatabase::AddUserLight(std::wstring_view name) {
    std::lock_guard lock(mutex_);
    const std::string utf8 = WideToUtf8(name);
    int id = -1;
    const int rc = RunInsert(db_, sql::kInsertUserLight,
                             {kSharedProfile, utf8, kNewLightSpeed, kNewLightBrightness}, id);
    return {id, Judge(rc)};
}

StoreResult ConfigDatabase::RenameUserLight(int light_id, std::wstring_view name) {
    std::lock_guard lock(mutex_);
    const std::string utf8 = WideToUtf8(name);
    return Judge(RunChange(db_, sql::kRenameUserLight, {utf8, light_id}));
}

StoreResult ConfigDatabase::DeleteUserLight(int light_id) {
    std::lock_guard lock(mutex_);
    return Judge(RunChange(db_, sql::kDeleteUserLight, {light_id}));
}

StoreValue<int> ConfigDatabase::LoadUserLights(std::vector<UserLight>& list) {
    std::lock_guard lock(mutex_);
    list.clear();
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db_, statement, sql::kSelectUserLights, {}); rc != 0)
        return {0, Failure(rc)};
    int rc = 0;
    while ((rc = statement.Step()) == SQLITE_ROW) {
        list.push_back(UserLight{statement.ColumnInt(0), statement.ColumnInt(1),
                                 ColumnWide(statement, 2), statement.ColumnInt(3),
                                 statement.ColumnInt(4)});
    }
    return {static_cast<int>(list.size()), Judge(rc)};
}

int ConfigDatabase::ApplyKeyColours(const std::vector<KeyColour>& rows) {
    // Two prepared statements serve every row: a layout of seventy thousand rows costs a
    // fraction of a second instead of compiling the texts for each.
    SQLiteStatement remove;
    SQLiteStatement insert;
    if (const int rc = db_.Prepare(remove, sql::kDeleteKeyColour); rc != 0)
        return rc;
    if (const int rc = db_.Prepare(insert, sql::kInsertKeyColour); rc != 0)
        return rc;
    const auto order =
        LastRowPerKey(rows, [](const KeyColour& c) { return std::pair(c.light, c.key_code); });
    for (size_t index : order) {
        const KeyColour& row = rows[index];
        if (const int rc = StepAgain(remove, {row.light, row.key_code}); rc != 0)
            return rc;
        if (const int rc = StepAgain(insert, {row.profile, row.light, row.key_code, row.key_rgb});
            rc != 0)
            return rc;
    }
    return 0;
}

StoreValue<int> ConfigDatabase::SaveKeyColours(const std::vector<KeyColour>& rows) {
    std::lock_guard lock(mutex_);
    if (rows.empty())
        return 1;
    if (!db_.IsOpen())
        return {0, Failure(SQLITE_MISUSE)};
    // One transaction: a key never loses its colour to a failed insert, and a layout of a
    // hundred keys costs one write instead of two hundred.
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return {0, Failure(transaction.beginResult())};
    const int rc = transaction.CommitOrRollback(ApplyKeyColours(rows));
    return {rc == 0 ? 1 : 0, Judge(rc)};
}

StoreValue<int> ConfigDatabase::AddUserLightWithColours(std::wstring_view name,
                                                        const std::vector<KeyColour>& colours) {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen())
        return {-1, Failure(SQLITE_MISUSE)};
    // The light and its colours appear together or not at all: an import that stops halfway
    // must not leave an empty light behind.
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return {-1, Failure(transaction.beginResult())};
    const std::string utf8 = WideToUtf8(name);
    int id = -1;
    int rc = RunInsert(db_, sql::kInsertUserLight,
                       {kSharedProfile, utf8, kNewLightSpeed, kNewLightBrightness}, id);
    if (rc == 0 && !colours.empty()) {
        std::vector<KeyColour> rows = colours;
        for (KeyColour& row : rows) {
            row.profile = kSharedProfile;
            row.light = id;
        }
        rc = ApplyKeyColours(rows);
    }
    rc = transaction.CommitOrRollback(rc);
    if (rc != 0)
        return {-1, Failure(rc)};
    return id;
}

StoreValue<int> ConfigDatabase::LoadKeyColours(int light, std::vector<KeyColour>& list) {
    std::lock_guard lock(mutex_);
    list.clear();
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db_, statement, sql::kSelectKeyColours, {kSharedProfile, light});
        rc != 0)
        return {0, Failure(rc)};
    int rc = 0;
    while ((rc = statement.Step()) == SQLITE_ROW) {
        const int rgb = statement.ColumnInt(4);
        if (rgb <= 0)
            continue;
        list.push_back(KeyColour{statement.ColumnInt(0), statement.ColumnInt(1),
                                 statement.ColumnInt(2), statement.ColumnInt(3), rgb});
    }
    return {static_cast<int>(list.size()), Judge(rc)};
}

StoreValue<int> ConfigDatabase::SaveKeyAssignment(const KeyAssignment& a) {
    if (a.key_code == 0)
        return 0;
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen())
        return {0, Failure(SQLITE_MISUSE)};
    // Delete and insert form one change: when the insert fails the key keeps its old function
    // instead of silently falling back to the default.
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return {0, Failure(transaction.beginResult())};
    int rc = RunChange(db_, sql::kDeleteKeyAssignment, {a.profile, a.key_code});
    int id = 0;
    if (rc == 0 && (a.macro_value != 0 || a.macro_value2 != 0)) {
        const std::string desc = WideToUtf8(a.macro_desc);
        rc = RunInsert(db_, sql::kInsertKeyAssignment,
                       {a.profile, a.key_code, a.macro_type, a.macro_value, a.macro_value2,
                        a.macro_value3, desc},
                       id);
    }
    rc = transaction.CommitOrRollback(rc);
    if (rc != 0)
        return {0, Failure(rc)};
    return id;
}

int ConfigDatabase::ApplyKeyAssignments(const std::vector<KeyAssignment>& assignments,
                                        int& applied) {
    SQLiteStatement remove;
    SQLiteStatement insert;
    if (const int rc = db_.Prepare(remove, sql::kDeleteKeyAssignment); rc != 0)
        return rc;
    if (const int rc = db_.Prepare(insert, sql::kInsertKeyAssignment); rc != 0)
        return rc;
    std::vector<KeyAssignment> rows;
    rows.reserve(assignments.size());
    for (const KeyAssignment& a : assignments) {
        if (a.key_code != 0)
            rows.push_back(a);
    }
    const auto order = LastRowPerKey(
        rows, [](const KeyAssignment& a) { return std::pair(a.profile, a.key_code); });
    for (size_t index : order) {
        const KeyAssignment& a = rows[index];
        if (const int rc = StepAgain(remove, {a.profile, a.key_code}); rc != 0)
            return rc;
        if (a.macro_value == 0 && a.macro_value2 == 0)
            continue;
        // Bound text is not copied; SQLite reads it only while stepping, and the next row
        // binds its own before it steps again.
        const std::string desc = WideToUtf8(a.macro_desc);
        const int rc = StepAgain(insert, {a.profile, a.key_code, a.macro_type, a.macro_value,
                                          a.macro_value2, a.macro_value3, desc});
        if (rc != 0)
            return rc;
    }
    applied = static_cast<int>(rows.size());
    return 0;
}

StoreValue<int> ConfigDatabase::SaveKeyAssignments(const std::vector<KeyAssignment>& assignments) {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen())
        return {0, Failure(SQLITE_MISUSE)};
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return {0, Failure(transaction.beginResult())};
    int applied = 0;
    const int rc = transaction.CommitOrRollback(ApplyKeyAssignments(assignments, applied));
    if (rc != 0)
        return {0, Failure(rc)};
    return applied;
}

StoreValue<int> ConfigDatabase::LoadKeyAssignments(int profile, std::vector<KeyAssignment>& list) {
    std::lock_guard lock(mutex_);
    list.clear();
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db_, statement, sql::kSelectKeyAssignments, {profile}); rc != 0)
        return {0, Failure(rc)};
    int rc = 0;
    while ((rc = statement.Step()) == SQLITE_ROW) {
        list.push_back(KeyAssignment{statement.ColumnInt(0), statement.ColumnInt(1),
                                     statement.ColumnInt(2), statement.ColumnInt(3),
                                     statement.ColumnInt(4), statement.ColumnInt(5),
                                     statement.ColumnInt(6), ColumnWide(statement, 7)});
    }
    return {static_cast<int>(list.size()), Judge(rc)};
}

StoreResult ConfigDatabase::ClearProfile(int profile) {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen())
        return Failure(SQLITE_MISUSE);
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return Failure(transaction.beginResult());
    int rc = RunChange(db_, sql::kDeleteProfileKeys, {profile});
    if (rc == 0)
        rc = RunChange(db_, sql::kClearProfileColours, {0, profile});
    return Judge(transaction.CommitOrRollback(rc));
}

StoreResult ConfigDatabase::ClearAll() {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen())
        return Failure(SQLITE_MISUSE);
    // All or nothing: a reset that stops halfway would leave key assignments pointing at
    // macros that are gone.
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return Failure(transaction.beginResult());
    int rc = 0;
    for (const char* statement : sql::kClearAll) {
        rc = RunChange(db_, statement, {});
        if (rc != 0)
            break;
    }
    return Judge(transaction.CommitOrRollback(rc));
}

StoreResult ConfigDatabase::ClearAllProfiles(int profiles) {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen())
        return Failure(SQLITE_MISUSE);
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return Failure(transaction.beginResult());
    int rc = 0;
    for (const char* statement : sql::kClearAll) {
        rc = RunChange(db_, statement, {});
        if (rc != 0)
            break;
    }
    for (int profile = 1; rc == 0 && profile <= profiles; ++profile) {
        rc = RunChange(db_, sql::kDeleteProfileKeys, {profile});
        if (rc == 0)
            rc = RunChange(db_, sql::kClearProfileColours, {0, profile});
    }
    return Judge(transaction.CommitOrRollback(rc));
}

}  // namespace vekora
