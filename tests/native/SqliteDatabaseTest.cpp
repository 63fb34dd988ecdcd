/*
 * Tests the SQLite wrapper against real files. Each test gets its own folder, named after the
 * test, holding "data.db" with table t of three rows. The tests check how opening tells missing,
 * foreign and sound files apart, and that a lock held by another connection shows as Locked at
 * once. They also check that a transaction not committed rolls back, and that copying refuses an
 * existing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/SqliteDatabase.h"

namespace nx {
namespace {

class SqliteDatabaseTest : public testing::Test {
protected:
  SqliteDatabaseTest() {
    // Clears files left from an earlier run of the same test before the database is made again.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Create(path);
  }
  static void Create(const std::string& at) {
    std::ofstream(at, std::ios::binary).flush();  // SQLite takes an empty file as a new database
    SqliteDatabase db(at, SqliteDatabase::Access::ReadWrite);
    EXPECT_TRUE(db.Execute("CREATE TABLE t(x); INSERT INTO t VALUES (1), (2), (3)"));
  }
  static std::int64_t Count(SqliteDatabase& db) {
    std::optional<SqliteStatement> count = db.Prepare("SELECT count(*) FROM t");
    // Returns -1 when the statement cannot be prepared or gives no row, a value no real count can
    // have.
    return count && count->Step() ? count->Number(0) : -1;
  }
  // Members are initialised in declaration order before the constructor body runs. So folder must
  // stay declared above path, which is built from it.
  std::string folder =
      testing::TempDir() + "nx-sqlite-" + testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
  std::string path = folder + "data.db";
};

TEST_F(SqliteDatabaseTest, OpeningTellsMissingForeignAndSoundFilesApart) {
  std::ofstream(folder + "text.db") << "This is no database, though it is long enough to have a header of one.";
  struct Case {
    std::string file;
    SqliteDatabase::Access access;
    SqlOutcome outcome;
  };
  // A missing file is Unreadable in either mode, and the next check shows it is not created. A
  // file of plain text opens as Failed.
  for (const Case& c : {Case{path, SqliteDatabase::Access::ReadOnly, SqlOutcome::Done},
                        Case{path, SqliteDatabase::Access::ReadWrite, SqlOutcome::Done},
                        Case{folder + "missing.db", SqliteDatabase::Access::ReadOnly, SqlOutcome::Unreadable},
                        Case{folder + "missing.db", SqliteDatabase::Access::ReadWrite, SqlOutcome::Unreadable},
                        Case{folder + "text.db", SqliteDatabase::Access::ReadOnly, SqlOutcome::Failed}}) {
    SqliteDatabase db(c.file, c.access);
    EXPECT_EQ(db.Outcome(), c.outcome) << c.file;
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "missing.db"));  // never created
  SqliteDatabase readOnly(path, SqliteDatabase::Access::ReadOnly);
  EXPECT_TRUE(readOnly.HasTable("t"));
  EXPECT_FALSE(readOnly.HasTable("u"));
  // A read-only connection refuses a change, and the connection's outcome then reads Failed.
  EXPECT_FALSE(readOnly.Execute("DELETE FROM t"));
  EXPECT_EQ(readOnly.Outcome(), SqlOutcome::Failed);
}

TEST_F(SqliteDatabaseTest, AnotherConnectionsLockIsReportedAtOnceAndNothingChanges) {
  SqliteDatabase holder(path, SqliteDatabase::Access::ReadWrite);
  // An exclusive transaction on one connection makes later connections report Locked when they
  // open, and Prepare then gives nothing.
  ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));

  SqliteDatabase reader(path, SqliteDatabase::Access::ReadOnly);
  EXPECT_EQ(reader.Outcome(), SqlOutcome::Locked);
  SqliteDatabase writer(path, SqliteDatabase::Access::ReadWrite);
  EXPECT_EQ(writer.Outcome(), SqlOutcome::Locked);
  EXPECT_FALSE(writer.Prepare("SELECT 1"));
  // Rolling back releases the lock before the second part starts.
  holder.Rollback();

  // A lock taken after the transaction began stops its first change.
  SqliteDatabase changer(path, SqliteDatabase::Access::ReadWrite);
  {
    SqliteTransaction transaction(changer);
    ASSERT_TRUE(transaction.IsOpen());
    SqliteDatabase other(path, SqliteDatabase::Access::ReadWrite);
    // Other can take the write lock only because changer's transaction has not yet written. The
    // DELETE then fails as Locked, both on the statement and on the connection, and Commit fails.
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE"));
    std::optional<SqliteStatement> remove = changer.Prepare("DELETE FROM t");
    ASSERT_TRUE(remove);
    EXPECT_FALSE(remove->Step());
    EXPECT_EQ(remove->Outcome(), SqlOutcome::Locked);
    EXPECT_EQ(changer.Outcome(), SqlOutcome::Locked);
    EXPECT_FALSE(transaction.Commit());
    other.Rollback();
  }
  SqliteDatabase after(path, SqliteDatabase::Access::ReadOnly);
  // The failed transaction left all three rows.
  EXPECT_EQ(Count(after), 3);
}

TEST_F(SqliteDatabaseTest, ATransactionNotCommittedLeavesEverything) {
  SqliteDatabase db(path, SqliteDatabase::Access::ReadWrite);
  {
    SqliteTransaction transaction(db);
    ASSERT_TRUE(db.Execute("DELETE FROM t WHERE x > 1"));
    // Leaving the block without Commit undoes the delete, so the count goes back from 1 to 3.
    EXPECT_EQ(Count(db), 1);
  }
  EXPECT_EQ(Count(db), 3);
  {
    SqliteTransaction transaction(db);
    std::optional<SqliteStatement> remove = db.Prepare("DELETE FROM t WHERE x = ?");
    ASSERT_TRUE(remove);
    remove->Bind(1, std::int64_t{2});
    // A DELETE yields no row, so Step is false here even though the delete succeeds, as the count
    // of 2 shows.
    EXPECT_FALSE(remove->Step());
    EXPECT_TRUE(transaction.Commit());
  }
  EXPECT_EQ(Count(db), 2);
  EXPECT_EQ(db.IntegrityCheck(), "ok");
}

TEST_F(SqliteDatabaseTest, ACopyGoesOnlyIntoANewFile) {
  SqliteDatabase db(path, SqliteDatabase::Access::ReadWrite);
  ASSERT_TRUE(db.CopyTo(folder + "copy.db"));
  SqliteDatabase copy(folder + "copy.db", SqliteDatabase::Access::ReadOnly);
  EXPECT_EQ(Count(copy), 3);

  Create(folder + "other.db");
  SqliteDatabase other(folder + "other.db", SqliteDatabase::Access::ReadWrite);
  ASSERT_TRUE(other.Execute("DELETE FROM t WHERE x = 1"));
  // CopyTo refuses a file that already exists, and that file keeps its own two rows.
  EXPECT_FALSE(db.CopyTo(folder + "other.db"));
  EXPECT_EQ(Count(other), 2);
}

}  // namespace
}  // namespace nx
