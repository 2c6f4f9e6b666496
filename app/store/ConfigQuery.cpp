/*
 * Implements the statement helpers. PrepareWith prepares a statement and binds its values,
 * RunChange and RunInsert build on it for one-shot statements, StepAgain reuses a prepared
 * statement for the next row of a batch, and ColumnWide converts text columns. Each helper stops
 * at the first non-zero result code it meets and returns it, and 0 means success.
 */
#include "app/store/ConfigQuery.h"

#include "app/store/Utf8.h"

namespace vekora::detail {

int BindAll(SQLiteStatement& statement, std::initializer_list<SqlArg> args) {
    // SQLite numbers its statement parameters from 1.
    int index = 1;
    for (const SqlArg& arg : args) {
        int rc = 0;
        if (arg.isText) {
            // A null pointer would bind SQL NULL; an empty text stays an empty text.
            const char* bytes = arg.text.data() != nullptr ? arg.text.data() : "";
            // The length is passed explicitly, so the text does not need a terminating zero.
            rc = statement.BindText(index, bytes, static_cast<int>(arg.text.size()));
        } else {
            rc = statement.BindInt(index, arg.number);
        }
        if (rc != 0)
            return rc;
        ++index;
    }
    return 0;
}

int PrepareWith(SQLiteDB& db, SQLiteStatement& statement, const char* sql,
                std::initializer_list<SqlArg> args) {
    const int rc = db.Prepare(statement, sql);
    if (rc != 0)
        return rc;
    return BindAll(statement, args);
}

int RunChange(SQLiteDB& db, const char* sql, std::initializer_list<SqlArg> args) {
    SQLiteStatement statement;
    if (const int rc = PrepareWith(db, statement, sql, args); rc != 0)
        return rc;
    const int rc = statement.Step();
    return StepSucceeded(rc) ? 0 : rc;
}

int RunInsert(SQLiteDB& db, const char* sql, std::initializer_list<SqlArg> args, int& id) {
    // `id` is reset before anything runs, so a failure at any step leaves it at -1.
    id = -1;
    const int rc = RunChange(db, sql, args);
    if (rc != 0)
        return rc;
    // The 64-bit row id is cut down to int here.
    id = static_cast<int>(db.LastInsertRowId());
    return 0;
}

int StepAgain(SQLiteStatement& statement, std::initializer_list<SqlArg> args) {
    // A reset reports the previous step's failure again; that step was judged already.
    statement.Reset();
    if (const int rc = BindAll(statement, args); rc != 0)
        return rc;
    const int rc = statement.Step();
    return StepSucceeded(rc) ? 0 : rc;
}

std::wstring ColumnWide(const SQLiteStatement& statement, int column) {
    const char* text = statement.ColumnText(column);
    return text != nullptr ? Utf8ToWide(text) : std::wstring{};
}

}  // namespace vekora::detail
