// ConfigDatabase: music visualizer presets, shared by all profiles (stored with profile 1).
#include <sqlite3.h>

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

namespace {

// Inserts, listings and the selection all use this profile id rather than the active profile, so
// every profile sees the same preset list; the calls that take a layer_id work on that row alone.
constexpr int kSharedProfile = 1;

// A new preset: first device, visualization mode 9, amplitude 60, no background, full
// background brightness, not selected.
constexpr int kNewDeviceIndex = 0;
constexpr int kNewForeMode = 9;
constexpr int kNewForeAmplitude = 60;
constexpr int kNewBackMode = 0;
constexpr int kNewBackBrightness = 100;
// SelectMusicLayer clears this flag on all of the shared profile's presets before it sets the flag
// on one of them.
constexpr int kNotSelected = 0;
constexpr int kSelected = 1;

}  // namespace

// RunInsert sets `id` to -1 before it runs, so a failed insert returns -1 together with the judged
// failure. The UTF-8 copy stays alive in this scope because SqlArg binds text without copying it.
StoreValue<int> ConfigDatabase::AddMusicLayer(std::wstring_view name) {
    std::lock_guard lock(mutex_);
    const std::string utf8 = WideToUtf8(name);
    int id = -1;
    const int rc = RunInsert(db_, sql::kInsertMusicLayer,
                             {kSharedProfile, utf8, kNewDeviceIndex, kNewForeMode,
                              kNewForeAmplitude, kNewBackMode, kNewBackBrightness, kNotSelected},
                             id);
    return {id, Judge(rc)};
}

StoreResult ConfigDatabase::DeleteMusicLayer(int layer_id) {
    std::lock_guard lock(mutex_);
    // RunChange returns 0 when the statement ends with SQLITE_DONE, including when no row matched,
    // so an unknown id is not reported as missing here, unlike in GetMusicLayer.
    return Judge(RunChange(db_, sql::kDeleteMusicLayer, {layer_id}));
}

StoreResult ConfigDatabase::RenameMusicLayer(int layer_id, std::wstring_view name) {
    std::lock_guard lock(mutex_);
    const std::string utf8 = WideToUtf8(name);
    // `utf8` is kept in a local because the bound text must outlive the step inside RunChange.
    return Judge(RunChange(db_, sql::kRenameMusicLayer, {utf8, layer_id}));
}

StoreValue<int> ConfigDatabase::LoadMusicLayers(std::vector<MusicLayer>& list) {
    std::lock_guard lock(mutex_);
    // Clearing the list first means a failed prepare returns an empty list. A step failure partway
    // through keeps the rows that were read before it.
    list.clear();
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db_, statement, sql::kSelectMusicLayers, {kSharedProfile});
        rc != 0)
        return {0, Failure(rc)};
    int rc = 0;
    // The loop stops at the first code that is not a row. SQLITE_DONE means every row was read,
    // and any other code goes to Judge. The count is the number of rows gathered in either case.
    while ((rc = statement.Step()) == SQLITE_ROW) {
        // A listing fills only the id, the profile and the name; the display settings keep the
        // defaults of MusicLayer.
        MusicLayer layer;
        layer.layer_id = statement.ColumnInt(0);
        layer.profile = statement.ColumnInt(1);
        layer.name = ColumnWide(statement, 2);
        list.push_back(std::move(layer));
    }
    return {static_cast<int>(list.size()), Judge(rc)};
}

StoreResult ConfigDatabase::GetMusicLayer(int layer_id, MusicLayer& layer) {
    std::lock_guard lock(mutex_);
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db_, statement, sql::kSelectMusicLayer, {layer_id}); rc != 0)
        return Failure(rc);
    const int rc = statement.Step();
    // SQLITE_DONE on the first step means that no row has this id. It is reported as NotFound,
    // apart from SQLite failures.
    if (rc == SQLITE_DONE)
        return StoreResult::Failure(StoreError::NotFound,
                                    "there is no music preset " + std::to_string(layer_id));
    if (rc != SQLITE_ROW)
        return Failure(rc);
    // Aggregate initialization follows the order of MusicLayer's members, so the SELECT's columns
    // 0 to 7 must come in that same order.
    layer = MusicLayer{statement.ColumnInt(0), statement.ColumnInt(1), ColumnWide(statement, 2),
                       statement.ColumnInt(3), statement.ColumnInt(4), statement.ColumnInt(5),
                       statement.ColumnInt(6), statement.ColumnInt(7)};
    return {};
}

StoreResult ConfigDatabase::UpdateMusicLayer(int layer_id, const MusicLayer& l) {
    std::lock_guard lock(mutex_);
    // Only the five display settings are written. The row is chosen by `layer_id`, not
    // `l.layer_id`, and the name, the profile and the selected flag in `l` are ignored.
    return Judge(RunChange(
        db_, sql::kUpdateMusicLayer,
        {l.deviceindex, l.foremode, l.fore_amplitude, l.backmode, l.backb_right, layer_id}));
}

StoreResult ConfigDatabase::SelectMusicLayer(int layer_id) {
    std::lock_guard lock(mutex_);
    // Without a connection the transaction would run no BEGIN and leave beginResult() at 0, so
    // this check is what stops the batch early.
    if (!db_.IsOpen())
        return Failure(SQLITE_MISUSE);
    // Clearing the old mark and setting the new one happen together, so a failure never
    // leaves the presets without the selection they had.
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return Failure(transaction.beginResult());
    int rc = RunChange(db_, sql::kClearMusicSelection, {kNotSelected, kSharedProfile});
    // The second statement runs only when the clear succeeded. If the layer_id matches no preset
    // of the shared profile, it still succeeds, and the commit leaves no preset selected.
    if (rc == 0)
        rc = RunChange(db_, sql::kSelectMusicLayerRow, {kSelected, kSharedProfile, layer_id});
    return Judge(transaction.CommitOrRollback(rc));
}

StoreValue<int> ConfigDatabase::GetSelectedMusicLayer() {
    std::lock_guard lock(mutex_);
    SQLiteStatement statement;
    if (const int rc =
            PrepareWith(db_, statement, sql::kSelectedMusicLayer, {kSharedProfile, kSelected});
        rc != 0)
        return {0, Failure(rc)};
    const int rc = statement.Step();
    // With no selected preset the step gives SQLITE_DONE, and 0 is returned with Judge's verdict
    // on that code.
    if (rc == SQLITE_ROW)
        return statement.ColumnInt(0);
    return {0, Judge(rc)};
}

}  // namespace vekora
