/*
 * Unit tests for the SQLite wrapper. A connection object opens, executes and prepares; a statement
 * object binds, steps and reads columns; a scoped transaction begins on construction and ends when
 * its scope closes. Each test builds its database files in the fixture's fresh temporary folder.
 * The tests fix how the wrapper behaves on misuse, such as a closed connection or null SQL. They
 * also cover reopening, row callbacks, rollback, and a commit that fails because another
 * connection holds a lock, where the transaction must still end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "TempDir.h"
#include "app/store/SQLiteAutoTransaction.h"
#include "app/store/SQLiteDB.h"
#include "app/store/SQLiteStatement.h"

namespace vekora {
namespace {

// Expected result of every wrapper call that has no connection, no prepared statement or no SQL
// text to work with.
constexpr int kMisuse = 21;
// Read-write, create if missing, serialized threading mode; every Open in these tests passes these
// flags.
constexpr int kCreateFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;

class SQLiteWrapper : public ::testing::Test {
protected:
    // The default name gives each test one file; the reopen test passes its own names to get two
    // distinct files.
    std::string DbPath(const char* name = "w.db") const { return (dir.path() / name).string(); }
    testing::TempDir dir;
};

// A default-constructed connection and statement must answer every call: calls needing a handle
// return the misuse code, column reads return 0 and null, LastInsertRowId gives -1.
TEST_F(SQLiteWrapper, ClosedConnectionAnswersMisuseAtEveryStep) {
    SQLiteDB db;
    SQLiteStatement st;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.Prepare(st, "SELECT 1"), kMisuse);
    // A failed Prepare must leave the statement without a handle, so the calls below all take the
    // no-handle path.
    EXPECT_FALSE(st.HasHandle());
    EXPECT_EQ(st.BindInt(1, 5), kMisuse);
    EXPECT_EQ(st.BindText(1, "x", 1), kMisuse);
    EXPECT_EQ(st.Step(), kMisuse);
    EXPECT_EQ(st.ColumnInt(0), 0);
    EXPECT_EQ(st.ColumnText(0), nullptr);
    // Without a handle done() reads 1, the same value a finished INSERT step gives further down.
    EXPECT_EQ(st.done(), 1);
    EXPECT_EQ(db.Exec("SELECT 1"), kMisuse);
    EXPECT_EQ(db.LastInsertRowId(), -1);
    // Closing a connection that was never opened counts as success.
    EXPECT_TRUE(db.Close());
}

TEST_F(SQLiteWrapper, NullTextIsMisuse) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(DbPath().c_str(), kCreateFlags));
    SQLiteStatement st;
    // A null SQL pointer is refused on an open connection too, by Prepare and Exec alike.
    EXPECT_EQ(db.Prepare(st, nullptr), kMisuse);
    EXPECT_EQ(db.Exec(nullptr), kMisuse);
}

TEST_F(SQLiteWrapper, OpenAgainClosesTheOldConnectionAndNullPathLeavesItClosed) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(DbPath("a.db").c_str(), kCreateFlags));
    ASSERT_EQ(db.Exec("CREATE TABLE t(x)"), 0);
    // Opening again on the same object replaces the a.db connection with one on b.db; the failing
    // SELECT below proves the handle changed.
    ASSERT_TRUE(db.Open(DbPath("b.db").c_str(), kCreateFlags));
    // The new connection sees b.db, which has no table t.
    EXPECT_NE(db.Exec("SELECT x FROM t"), 0);
    // A null path fails, and since the earlier connection was already dropped the object is left
    // with none.
    EXPECT_FALSE(db.Open(nullptr, kCreateFlags));
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(SQLiteWrapper, FailedOpenLeavesNoHandle) {
    SQLiteDB db;
    // Two parent folders that do not exist: the create flag makes the file but not its folders, so
    // Open fails.
    const std::string missing = (dir.path() / "no" / "such" / "x.db").string();
    EXPECT_FALSE(db.Open(missing.c_str(), kCreateFlags));
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(SQLiteWrapper, PrepareBindStepAndColumns) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(DbPath().c_str(), kCreateFlags));
    ASSERT_EQ(db.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER, s TEXT)"),
              0);
    SQLiteStatement st;
    // Two positional parameters, bound below by 1-based index.
    ASSERT_EQ(db.Prepare(st, "INSERT INTO t(n, s) VALUES (?, ?)"), 0);
    const std::string text = "\xe6\xa8\xa1\xe5\xbc\x8f A";  // UTF-8 bytes of a Chinese text
    EXPECT_EQ(st.BindInt(1, -7), 0);
    // The length is the byte count of the std::string, not a character count.
    EXPECT_EQ(st.BindText(2, text.data(), static_cast<int>(text.size())), 0);
    // An INSERT yields no row, so a single Step finishes it with SQLITE_DONE and done() turns 1.
    EXPECT_EQ(st.Step(), SQLITE_DONE);
    EXPECT_EQ(st.done(), 1);
    // The first row of an empty AUTOINCREMENT table gets id 1.
    EXPECT_EQ(db.LastInsertRowId(), 1);

    // Prepare on the same object finalizes the previous text first.
    ASSERT_EQ(db.Prepare(st, "SELECT n, s FROM t"), 0);
    ASSERT_EQ(st.Step(), SQLITE_ROW);
    EXPECT_EQ(st.ColumnInt(0), -7);
    // The text must come back byte for byte, so the bound length covered every byte.
    EXPECT_EQ(std::string(st.ColumnText(1)), text);
    // Only one row exists, so the second Step ends the result.
    EXPECT_EQ(st.Step(), SQLITE_DONE);
}

TEST_F(SQLiteWrapper, ExecCallsTheRowCallback) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(DbPath().c_str(), kCreateFlags));
    int rows = 0;
    // A captureless lambda converts to the plain C callback pointer; the void* context carries the
    // counter.
    auto count = [](void* ctx, int, char**, char**) {
        ++*static_cast<int*>(ctx);
        return 0;
    };
    // UNION ALL of two SELECTs gives two rows, so the callback runs twice.
    EXPECT_EQ(db.Exec("SELECT 1 UNION ALL SELECT 2", count, &rows), 0);
    EXPECT_EQ(rows, 2);
}

TEST_F(SQLiteWrapper, TransactionWithoutConnectionIsActiveButIssuesNothing) {
    SQLiteDB db;
    {
        // With no connection behind it the transaction still marks itself active, though no BEGIN
        // could be sent.
        SQLiteAutoTransaction tx(&db);
        EXPECT_TRUE(tx.active());
        EXPECT_FALSE(tx.Begin());  // already active
        // Commit returns false because nothing was committed, but it still clears the active flag.
        EXPECT_FALSE(tx.Commit());
        EXPECT_FALSE(tx.active());
    }
    // A null connection pointer gives an inert transaction: never active, and Begin and Commit
    // both return false.
    SQLiteAutoTransaction inert(nullptr);
    EXPECT_FALSE(inert.active());
    EXPECT_FALSE(inert.Begin());
    EXPECT_FALSE(inert.Commit());
}

TEST_F(SQLiteWrapper, TransactionIssuesOneBeginAndEndsOnScopeExit) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(DbPath().c_str(), kCreateFlags));
    ASSERT_EQ(db.Exec("CREATE TABLE t(x)"), 0);
    {
        SQLiteAutoTransaction tx(&db);
        EXPECT_FALSE(tx.Begin());  // no second BEGIN: that would fail inside a transaction
        EXPECT_EQ(db.Exec("INSERT INTO t VALUES (1)"), 0);
    }
    // A second connection sees the row only once the transaction has ended.
    sqlite3* raw = nullptr;
    // A separate raw connection counts rows after the scope; it would see 0 if the transaction had
    // been rolled back or left open.
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &raw), SQLITE_OK);
    int count = -1;
    // v[0] is the text of count(*); the single row is parsed into count.
    sqlite3_exec(
        raw, "SELECT count(*) FROM t",
        [](void* c, int, char** v, char**) {
            *static_cast<int*>(c) = std::stoi(v[0]);
            return 0;
        },
        &count, nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(count, 1);  // committed when the scope was left
}

TEST_F(SQLiteWrapper, RollbackUndoesTheTransaction) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(DbPath().c_str(), kCreateFlags));
    ASSERT_EQ(db.Exec("CREATE TABLE t(x)"), 0);
    {
        SQLiteAutoTransaction tx(&db);
        ASSERT_EQ(db.Exec("INSERT INTO t VALUES (1)"), 0);
        // Rollback returns true and clears active, leaving the destructor nothing to end.
        EXPECT_TRUE(tx.Rollback());
        EXPECT_FALSE(tx.active());
    }
    int count = -1;
    // Counting on the same connection: 0 shows the insert was undone, not just hidden from other
    // connections.
    db.Exec(
        "SELECT count(*) FROM t",
        [](void* c, int, char** v, char**) {
            *static_cast<int*>(c) = std::stoi(v[0]);
            return 0;
        },
        &count);
    EXPECT_EQ(count, 0);
}

TEST_F(SQLiteWrapper, CommitEndsAndBeginStartsAgain) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(DbPath().c_str(), kCreateFlags));
    // Lives to the end of the test, showing one object can run several transactions in turn.
    SQLiteAutoTransaction tx(&db);
    EXPECT_TRUE(tx.Commit());
    EXPECT_FALSE(tx.active());
    // Begin succeeds again only because Commit cleared the active flag.
    EXPECT_TRUE(tx.Begin());
    EXPECT_TRUE(tx.active());
    EXPECT_TRUE(tx.Commit());
}

// A reader holding the file makes the writer's commit fail (SQLITE_BUSY leaves the
// transaction open). The failure must be reported, and the transaction must not linger:
// otherwise every later change would join it and vanish when the connection closes.
class FailedCommit : public SQLiteWrapper {
protected:
    // Order matters: the writer creates the table, then the reader opens a read transaction and
    // reads, keeping a shared lock until its END.
    void SetUp() override {
        ASSERT_TRUE(writer.Open(DbPath().c_str(), kCreateFlags));
        ASSERT_EQ(writer.Exec("CREATE TABLE t(x)"), 0);
        ASSERT_TRUE(reader.Open(DbPath().c_str(), kCreateFlags));
        ASSERT_EQ(reader.Exec("BEGIN"), 0);
        ASSERT_EQ(reader.Exec("SELECT count(*) FROM t"), 0);  // holds a shared lock
    }
    // Counts through the reader; the test calls it only after the reader's END, so each count is a
    // fresh read.
    int Rows() {
        int rows = -1;
        reader.Exec(
            "SELECT count(*) FROM t",
            [](void* ctx, int, char** v, char**) {
                *static_cast<int*>(ctx) = std::stoi(v[0]);
                return 0;
            },
            &rows);
        return rows;
    }
    SQLiteDB writer;
    SQLiteDB reader;
};

// With an incoming result of 0 the transaction tries to commit; the BUSY result must be returned,
// and the transaction must be gone from both the wrapper and the connection.
TEST_F(FailedCommit, CommitOrRollbackReportsItAndLeavesNoTransaction) {
    SQLiteAutoTransaction tx(&writer);
    // beginResult holds the result of the BEGIN that the constructor issued; 0 means it succeeded.
    ASSERT_EQ(tx.beginResult(), 0);
    ASSERT_EQ(writer.Exec("INSERT INTO t VALUES (1)"), 0);
    EXPECT_EQ(tx.CommitOrRollback(0), SQLITE_BUSY);
    EXPECT_FALSE(tx.active());
    EXPECT_FALSE(writer.InTransaction());
    // Ending the reader's transaction releases its shared lock.
    ASSERT_EQ(reader.Exec("END"), 0);
    // 0 rows: the uncommitted insert was rolled back, not left pending.
    EXPECT_EQ(Rows(), 0);
    // The next change is a change of its own, not part of the failed one.
    ASSERT_EQ(writer.Exec("INSERT INTO t VALUES (2)"), 0);
    // The new insert commits by itself at once, so the reader sees exactly one row.
    EXPECT_EQ(Rows(), 1);
}

// Same lock, but only the destructor ends the transaction, and it must not leave it open when the
// commit fails.
TEST_F(FailedCommit, TheScopeEndDoesNotLeaveTheTransactionOpen) {
    {
        SQLiteAutoTransaction tx(&writer);
        ASSERT_EQ(writer.Exec("INSERT INTO t VALUES (1)"), 0);
    }
    EXPECT_EQ(writer.Exec("END"), SQLITE_ERROR);  // nothing left to end
    EXPECT_FALSE(writer.InTransaction());
}

// A nonzero incoming code, here SQLITE_FULL, makes CommitOrRollback roll back and return that same
// code, so the row inserted before is gone.
TEST_F(SQLiteWrapper, CommitOrRollbackUndoesFailedStatements) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(DbPath().c_str(), kCreateFlags));
    ASSERT_EQ(db.Exec("CREATE TABLE t(x)"), 0);
    SQLiteAutoTransaction tx(&db);
    ASSERT_EQ(db.Exec("INSERT INTO t VALUES (1)"), 0);
    EXPECT_EQ(tx.CommitOrRollback(SQLITE_FULL), SQLITE_FULL);
    EXPECT_FALSE(db.InTransaction());
    int rows = -1;
    db.Exec(
        "SELECT count(*) FROM t",
        [](void* ctx, int, char** v, char**) {
            *static_cast<int*>(ctx) = std::stoi(v[0]);
            return 0;
        },
        &rows);
    EXPECT_EQ(rows, 0);
}

// One prepared statement reused three times: Reset rewinds it after each SQLITE_DONE, and 3+4+5 =
// 12 over 3 rows.
TEST_F(SQLiteWrapper, AResetStatementRunsAgainWithNewValues) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(DbPath().c_str(), kCreateFlags));
    ASSERT_EQ(db.Exec("CREATE TABLE t(x)"), 0);
    SQLiteStatement st;
    ASSERT_EQ(db.Prepare(st, "INSERT INTO t VALUES (?)"), 0);
    for (int value : {3, 4, 5}) {
        // Reset on a freshly prepared statement also returns 0, so the loop can reset before every
        // use.
        EXPECT_EQ(st.Reset(), 0);
        EXPECT_EQ(st.BindInt(1, value), 0);
        EXPECT_EQ(st.Step(), SQLITE_DONE);
    }
    SQLiteStatement sum;
    ASSERT_EQ(db.Prepare(sum, "SELECT sum(x), count(*) FROM t"), 0);
    ASSERT_EQ(sum.Step(), SQLITE_ROW);
    EXPECT_EQ(sum.ColumnInt(0), 12);
    EXPECT_EQ(sum.ColumnInt(1), 3);
}

}  // namespace
}  // namespace vekora
