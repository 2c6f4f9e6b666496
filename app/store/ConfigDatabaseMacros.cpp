// ConfigDatabase: macros and their recorded events.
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

// The macro columns in table order: macro_id, play_times, delay_type, delay_time, name.
MacroDefinition ReadMacro(const SQLiteStatement& statement) {
    // The name is read from column 4 but is the second value in the braces, so the braces do not
    // follow column order; a change to the table's columns or to MacroDefinition's members must
    // move both.
    return MacroDefinition{statement.ColumnInt(0), ColumnWide(statement, 4), statement.ColumnInt(1),
                           statement.ColumnInt(2), statement.ColumnInt(3)};
}

}  // namespace

// Stores only the macro row; its events are added separately through AddMacroEvent. On failure the
// id stays -1 and Judge gives the reason.
StoreValue<int> ConfigDatabase::InsertMacro(const MacroDefinition& d) {
    std::lock_guard lock(mutex_);
    const std::string name = WideToUtf8(d.name);
    int id = -1;
    const int rc =
        RunInsert(db_, sql::kInsertMacro, {d.play_times, d.delay_type, d.delay_time, name}, id);
    return {id, Judge(rc)};
}

StoreResult ConfigDatabase::RenameMacro(int macro_id, std::wstring_view name) {
    std::lock_guard lock(mutex_);
    const std::string utf8 = WideToUtf8(name);
    return Judge(RunChange(db_, sql::kRenameMacro, {utf8, macro_id}));
}

// Only the three play options change. The name is left alone and is changed through RenameMacro.
StoreResult ConfigDatabase::UpdateMacroOptions(const MacroDefinition& d) {
    std::lock_guard lock(mutex_);
    return Judge(RunChange(db_, sql::kUpdateMacroOptions,
                           {d.play_times, d.delay_type, d.delay_time, d.macro_id}));
}

StoreResult ConfigDatabase::DeleteMacro(int macro_id) {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen())
        return Failure(SQLITE_MISUSE);
    // Together, so that a macro never disappears while its events stay behind.
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return Failure(transaction.beginResult());
    // The macro row goes first. If deleting its events then fails, the rollback restores the macro
    // as well.
    int rc = RunChange(db_, sql::kDeleteMacro, {macro_id});
    if (rc == 0)
        rc = RunChange(db_, sql::kDeleteMacroEvents, {macro_id});
    return Judge(transaction.CommitOrRollback(rc));
}

StoreValue<int> ConfigDatabase::SaveMacro(const MacroDefinition& d,
                                          const std::vector<MacroEvent>& events) {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen())
        return {-1, Failure(SQLITE_MISUSE)};
    // One change: a macro never exists (or is changed) with only part of its steps.
    SQLiteAutoTransaction transaction(&db_);
    if (transaction.beginResult() != SQLITE_OK)
        return {-1, Failure(transaction.beginResult())};
    const std::string name = WideToUtf8(d.name);
    int id = d.macro_id;
    int rc = 0;
    // A macro_id below 1 means a new macro. RunInsert writes the new row's id into id, so the
    // events below are filed under it. For example, macro_id 0 gets id 7, and every event is
    // inserted with macro_id 7.
    if (id < 1) {
        rc =
            RunInsert(db_, sql::kInsertMacro, {d.play_times, d.delay_type, d.delay_time, name}, id);
    } else {
        rc = RunChange(db_, sql::kUpdateMacroOptions,
                       {d.play_times, d.delay_type, d.delay_time, id});
        if (rc == 0)
            rc = RunChange(db_, sql::kRenameMacro, {name, id});
        // The old events are removed before the new list is inserted, so the macro ends up with
        // exactly the events passed in. An empty list leaves an existing macro with no events.
        if (rc == 0)
            rc = RunChange(db_, sql::kDeleteMacroEvents, {id});
    }
    // The loop stops at the first failing insert. That rc reaches CommitOrRollback, so none of the
    // macro's changes stay.
    for (size_t i = 0; rc == 0 && i < events.size(); ++i) {
        const MacroEvent& e = events[i];
        const std::string desc = WideToUtf8(e.desc);
        int eventId = -1;
        rc = RunInsert(db_, sql::kInsertMacroEvent, {id, e.type, e.record_index, desc, e.value},
                       eventId);
    }
    const StoreResult result = Judge(transaction.CommitOrRollback(rc));
    // Failure reports -1 even when the insert had already set id, because the rollback removed
    // that row.
    return {result.ok() ? id : -1, result};
}

StoreResult ConfigDatabase::GetMacro(int macro_id, MacroDefinition& definition) {
    std::lock_guard lock(mutex_);
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db_, statement, sql::kSelectMacro, {macro_id}); rc != 0)
        return Failure(rc);
    // A first step that returns SQLITE_DONE means the query found no row, which is reported as
    // NotFound. Any other code that is not a row is a query failure.
    const int rc = statement.Step();
    if (rc == SQLITE_DONE)
        return StoreResult::Failure(StoreError::NotFound,
                                    "there is no macro " + std::to_string(macro_id));
    if (rc != SQLITE_ROW)
        return Failure(rc);
    // definition is written only here, so on any failure the caller's value stays as it was.
    definition = ReadMacro(statement);
    return {};
}

StoreValue<int> ConfigDatabase::LoadMacros(std::vector<MacroDefinition>& list) {
    std::lock_guard lock(mutex_);
    list.clear();
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db_, statement, sql::kSelectMacros, {}); rc != 0)
        return {0, Failure(rc)};
    int rc = 0;
    while ((rc = statement.Step()) == SQLITE_ROW)
        list.push_back(ReadMacro(statement));
    return {static_cast<int>(list.size()), Judge(rc)};
}

StoreValue<int> ConfigDatabase::AddMacroEvent(const MacroEvent& e) {
    std::lock_guard lock(mutex_);
    const std::string desc = WideToUtf8(e.desc);
    int id = -1;
    const int rc = RunInsert(db_, sql::kInsertMacroEvent,
                             {e.macro_id, e.type, e.record_index, desc, e.value}, id);
    return {id, Judge(rc)};
}

StoreValue<int> ConfigDatabase::LoadMacroEvents(int macro_id, std::vector<MacroEvent>& list) {
    std::lock_guard lock(mutex_);
    list.clear();
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db_, statement, sql::kSelectMacroEvents, {macro_id}); rc != 0)
        return {0, Failure(rc)};
    // Table order: record_id, macro_id, type, record_index, desc, value.
    int rc = 0;
    while ((rc = statement.Step()) == SQLITE_ROW) {
        // Column 5 (value) comes before column 4 (desc) in the braces because MacroEvent's member
        // order differs from the table order.
        list.push_back(MacroEvent{statement.ColumnInt(0), statement.ColumnInt(1),
                                  statement.ColumnInt(2), statement.ColumnInt(3),
                                  statement.ColumnInt(5), ColumnWide(statement, 4)});
    }
    return {static_cast<int>(list.size()), Judge(rc)};
}

StoreResult ConfigDatabase::DeleteMacroEvents(int macro_id) {
    std::lock_guard lock(mutex_);
    return Judge(RunChange(db_, sql::kDeleteMacroEvents, {macro_id}));
}

StoreValue<int> ConfigDatabase::CountMacroEvents() {
    std::lock_guard lock(mutex_);
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db_, statement, sql::kCountMacroEvents, {}); rc != 0)
        return {0, Failure(rc)};
    const int rc = statement.Step();
    // A count query should always yield one row. Anything else is treated as a failure and
    // reported as 0.
    if (rc != SQLITE_ROW)
        return {0, Failure(rc)};
    // The plain int converts to a successful StoreValue.
    return statement.ColumnInt(0);
}

}  // namespace vekora
