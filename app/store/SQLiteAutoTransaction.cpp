#include "app/store/SQLiteAutoTransaction.h"

#include <sqlite3.h>

#include "app/store/SQLiteDB.h"

namespace vekora {

SQLiteAutoTransaction::SQLiteAutoTransaction(SQLiteDB* db, bool immediate) : db_(db) {
    if (db_ == nullptr)
        return;
    if (db_->IsOpen())
        beginResult_ = Run(immediate ? "BEGIN IMMEDIATE" : "BEGIN");
    active_ = true;
}

SQLiteAutoTransaction::~SQLiteAutoTransaction() {
    if (!active_ || db_ == nullptr)
        return;
    if (db_->IsOpen() && Run("END") != SQLITE_OK && db_->InTransaction())
        Run("ROLLBACK");
    active_ = false;
}

int SQLiteAutoTransaction::Run(const char* sql) {
    lastResult_ = db_->Exec(sql);
    return lastResult_;
}

bool SQLiteAutoTransaction::Begin() {
    if (db_ == nullptr || active_)
        return false;
    if (!db_->IsOpen()) {
        active_ = true;
        return false;
    }
    beginResult_ = Run("BEGIN");
    active_ = true;
    return beginResult_ == SQLITE_OK;
}

bool SQLiteAutoTransaction::Commit() {
    if (db_ == nullptr)
        return false;
    if (!db_->IsOpen()) {
        active_ = false;
        return false;
    }
    const int rc = Run("END");
    active_ = false;
    // A failed commit may leave the transaction open (SQLITE_BUSY always does): undo it, or
    // every later change would silently join it and be lost when the connection closes.
    if (rc != SQLITE_OK && db_->InTransaction()) {
        db_->Exec("ROLLBACK");
    }
    return rc == SQLITE_OK;
}

bool SQLiteAutoTransaction::Rollback() {
    if (db_ == nullptr)
        return false;
    if (!db_->IsOpen()) {
        active_ = false;
        return false;
    }
    const int rc = Run("ROLLBACK");
    active_ = false;
    return rc == SQLITE_OK;
}

int SQLiteAutoTransaction::CommitOrRollback(int statementsResult) {
    if (db_ == nullptr || !db_->IsOpen()) {
        active_ = false;
        return SQLITE_MISUSE;
    }
    const bool statementsOk = statementsResult == SQLITE_OK || statementsResult == SQLITE_ROW ||
                              statementsResult == SQLITE_DONE;
    if (beginResult_ != SQLITE_OK) {
        // No transaction of ours is open (callers check beginResult() before their
        // statements), so there is nothing to end; the batch did not run as one.
        active_ = false;
        return statementsOk ? beginResult_ : statementsResult;
    }
    if (!statementsOk) {
        Rollback();
        return statementsResult;
    }
    if (Commit())
        return SQLITE_OK;
    return lastResult_;
}

}  // namespace vekora
