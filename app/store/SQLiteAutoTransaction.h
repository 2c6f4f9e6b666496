// A scoped transaction on a SQLiteDB. An active transaction is ended (committed) when the
// scope is left; only an explicit Rollback undoes its changes. A commit that fails (a full
// disk, a read-only file) is never left hanging: the transaction is rolled back so that the
// connection does not carry on inside it and later changes are not lost with it.
#pragma once

namespace vekora {

class SQLiteDB;

class SQLiteAutoTransaction {
public:
    // Runs "BEGIN" when `db` holds a connection; the transaction is then active (also when there
    // was no connection to begin on). A null `db` makes an inert object.
    // With `immediate` the transaction takes the write lock at once ("BEGIN IMMEDIATE"), so
    // that what it reads first cannot change before it writes.
    explicit SQLiteAutoTransaction(SQLiteDB* db, bool immediate = false);
    virtual ~SQLiteAutoTransaction();

    SQLiteAutoTransaction(const SQLiteAutoTransaction&) = delete;
    SQLiteAutoTransaction& operator=(const SQLiteAutoTransaction&) = delete;

    // False at once when inert or already active. Without a connection: becomes active and
    // returns false. Otherwise runs "BEGIN" and returns whether it succeeded.
    bool Begin();
    // Runs "END"; true when it succeeded. Inert or without a connection: false.
    bool Commit();
    // Runs "ROLLBACK" so that none of the transaction's changes stay; true when it succeeded.
    bool Rollback();

    // Ends the transaction by the outcome of its statements: `statementsResult` 0 (or
    // SQLITE_ROW/SQLITE_DONE) commits, anything else rolls back. Returns 0 when the changes
    // were committed, else the result code that stopped them: the statements' own, the
    // failed BEGIN's, or the failed commit's (after which everything was rolled back).
    // 21 without a connection.
    int CommitOrRollback(int statementsResult);

    bool active() const { return active_; }
    // The result code of the BEGIN run by the constructor or Begin (0 before any); a caller
    // checks it before running statements that must form one change.
    int beginResult() const { return beginResult_; }
    // The result code of the last BEGIN, END or ROLLBACK this object ran (0 before any).
    int lastResult() const { return lastResult_; }

private:
    int Run(const char* sql);

    SQLiteDB* db_ = nullptr;
    bool active_ = false;
    int beginResult_ = 0;
    int lastResult_ = 0;
};

}  // namespace vekora
