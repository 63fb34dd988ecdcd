#pragma once
// A small door to SQLite for the browsers' databases: never creates a file,
// never waits for a lock (another program holding the database is reported at
// once), prepared statements and one transaction at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace nx {

enum class SqlOutcome {
  Done,
  Locked,      // another connection holds the database
  Unreadable,  // cannot be opened or read: missing, or held by another process
  Failed,      // damaged, not a database, or a wrong statement
};

class SqliteStatement {
public:
  SqliteStatement(SqliteStatement&&) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) noexcept;
  ~SqliteStatement();

  void Bind(int index, std::string_view text);  // from 1, as SQLite counts
  void Bind(int index, std::int64_t number);
  // True while a row is there to read; false at the end and on a failure,
  // which Outcome() then tells, and the database's Outcome() too.
  bool Step();
  SqlOutcome Outcome() const { return outcome_; }
  // Column texts as SQLite converts them; empty for NULL.
  std::string Text(int column) const;
  std::int64_t Number(int column) const;
  // Ready to run again with new bindings.
  void Reset();

private:
  friend class SqliteDatabase;
  SqliteStatement(sqlite3_stmt* statement, SqlOutcome* databaseOutcome)
      : statement_(statement), databaseOutcome_(databaseOutcome) {}
  sqlite3_stmt* statement_;
  SqlOutcome* databaseOutcome_;  // told of a failure too
  SqlOutcome outcome_ = SqlOutcome::Done;
};

class SqliteDatabase {
public:
  enum class Access { ReadOnly, ReadWrite };
  // Opens an existing database file; a file that cannot be opened or read as
  // a database gives one whose Outcome() says why.
  SqliteDatabase(std::string_view path, Access access);
  // Statements point back to it, so it stays where it was made.
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  bool Ok() const { return outcome_ == SqlOutcome::Done; }
  // The first failure since opening; Done while everything went well.
  SqlOutcome Outcome() const { return outcome_; }

  // A statement that fails makes the database fail too: once anything
  // failed, nothing more runs until a new one is opened.
  // Statements without results, one after another; stops at the first
  // failure.
  bool Execute(std::string_view sql);
  // nullopt when the statement does not compile or the database is locked.
  std::optional<SqliteStatement> Prepare(std::string_view sql);
  bool HasTable(std::string_view name);
  // "ok" on a sound database.
  std::string IntegrityCheck();
  // A copy of the whole database, as this connection sees it, into a new
  // file; false, and no file is changed, when one is there already.
  bool CopyTo(std::string_view path);

  // Starts a transaction holding a read lock, so that nobody changes the
  // database until it ends; the first change then takes the write lock or
  // reports Locked.
  bool Begin();
  bool Commit();
  void Rollback();

private:
  bool Note(int code);
  sqlite3* db_ = nullptr;
  SqlOutcome outcome_ = SqlOutcome::Done;
};

// Rolls back unless committed.
class SqliteTransaction {
public:
  explicit SqliteTransaction(SqliteDatabase& db) : db_(db), open_(db.Begin()) {}
  ~SqliteTransaction() {
    if (open_) db_.Rollback();
  }
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  bool IsOpen() const { return open_; }
  bool Commit() {
    if (!open_) return false;
    open_ = false;
    if (db_.Commit()) return true;
    db_.Rollback();
    return false;
  }

private:
  SqliteDatabase& db_;
  bool open_;
};

}  // namespace nx
