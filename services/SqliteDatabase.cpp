/*
 * Wraps one SQLite connection and its prepared statements, and keeps in outcome_ only the first
 * failure since opening. Note sorts each result code through OutcomeOf. Statements share that
 * record through a pointer and write their first failure into it from Step. Once the record is not
 * Done, Execute, Prepare and CopyTo do nothing. CopyTo writes through SQLite's backup API into a
 * separate connection.
 */
#include "services/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace nx {
namespace {

SqlOutcome OutcomeOf(int code) {
  // Extended result codes are on, so only the low byte is kept to get the primary code:
  // SQLITE_IOERR_READ becomes SQLITE_IOERR and reads as Unreadable.
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return SqlOutcome::Done;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SqlOutcome::Locked;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
      return SqlOutcome::Unreadable;
    default:
      return SqlOutcome::Failed;
  }
}

}  // namespace

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      databaseOutcome_(other.databaseOutcome_),
      outcome_(other.outcome_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Swapping gives this object's old statement to other, and other's destructor finalizes it.
  std::swap(statement_, other.statement_);
  databaseOutcome_ = other.databaseOutcome_;
  outcome_ = other.outcome_;
  return *this;
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

void SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end right after the call.
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::Bind(int index, std::int64_t number) {
  sqlite3_bind_int64(statement_, index, number);
}

bool SqliteStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  // Only the first failure is kept, first on the statement and then on the database.
  if (outcome_ == SqlOutcome::Done) outcome_ = OutcomeOf(code);
  if (*databaseOutcome_ == SqlOutcome::Done) *databaseOutcome_ = outcome_;
  return false;
}

std::string SqliteStatement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t SqliteStatement::Number(int column) const {
  return sqlite3_column_int64(statement_, column);
}

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

SqliteDatabase::SqliteDatabase(std::string_view path, Access access) {
  // Without SQLITE_OPEN_CREATE, a missing file fails to open instead of being created.
  const int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                    SQLITE_OPEN_PRIVATECACHE;
  if (!Note(sqlite3_open_v2(std::string(path).c_str(), &db_, flags, nullptr))) return;
  // A zero timeout makes a busy database return SQLITE_BUSY at once, which reads as Locked.
  sqlite3_busy_timeout(db_, 0);
  sqlite3_extended_result_codes(db_, 1);
  // Opening reads nothing yet; this reads the header and schema, so a locked
  // or foreign file shows at once.
  Execute("SELECT count(*) FROM sqlite_master");
}

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close_v2(db_);
}

bool SqliteDatabase::Note(int code) {
  const SqlOutcome outcome = OutcomeOf(code);
  if (outcome != SqlOutcome::Done && outcome_ == SqlOutcome::Done) outcome_ = outcome;
  return outcome == SqlOutcome::Done;
}

bool SqliteDatabase::Execute(std::string_view sql) {
  if (!Ok()) return false;
  return Note(sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr));
}

std::optional<SqliteStatement> SqliteDatabase::Prepare(std::string_view sql) {
  if (!Ok()) return std::nullopt;
  sqlite3_stmt* statement = nullptr;
  // The length is passed, so the view needs no terminating null.
  if (!Note(sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr))) {
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  return SqliteStatement(statement, &outcome_);
}

bool SqliteDatabase::HasTable(std::string_view name) {
  std::optional<SqliteStatement> query = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  if (!query) return false;
  query->Bind(1, name);
  return query->Step();
}

std::string SqliteDatabase::IntegrityCheck() {
  std::optional<SqliteStatement> check = Prepare("PRAGMA integrity_check");
  return check && check->Step() ? check->Text(0) : std::string();
}

bool SqliteDatabase::Begin() {
  // BEGIN alone takes no lock until something is read. The count reads the schema and so takes the
  // read lock at once.
  return Execute("BEGIN; SELECT count(*) FROM sqlite_master");
}

bool SqliteDatabase::CopyTo(std::string_view path) {
  if (!Ok()) return false;
  sqlite3* copy = nullptr;
  const std::string name(path);
  bool copied = false;
  // Exclusive creation is not offered by SQLite; an empty file (size 0) is
  // the only one it may write into.
  if (sqlite3_open_v2(name.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* pages = nullptr;
    sqlite3_prepare_v2(copy, "PRAGMA page_count", -1, &pages, nullptr);
    const bool empty = pages && sqlite3_step(pages) == SQLITE_ROW && sqlite3_column_int64(pages, 0) == 0;
    sqlite3_finalize(pages);
    if (empty)
      if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main")) {
        // -1 copies every page in one step, which returns SQLITE_DONE when the copy is complete.
        const int step = sqlite3_backup_step(backup, -1);
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
      }
  }
  sqlite3_close_v2(copy);
  return copied;
}

bool SqliteDatabase::Commit() {
  return Execute("COMMIT");
}

void SqliteDatabase::Rollback() {
  // Runs even after a failure and leaves outcome_ unchanged, so the transaction ends whatever went
  // wrong.
  if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace nx
