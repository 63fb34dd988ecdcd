#include "services/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace nx {
namespace {

SqlOutcome OutcomeOf(int code) {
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
    : statement_(std::exchange(other.statement_, nullptr)), outcome_(other.outcome_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  std::swap(statement_, other.statement_);
  outcome_ = other.outcome_;
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::Bind(int index, std::string_view text) {
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::Bind(int index, std::int64_t number) { sqlite3_bind_int64(statement_, index, number); }

bool SqliteStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (outcome_ == SqlOutcome::Done) outcome_ = OutcomeOf(code);
  return false;
}

std::string SqliteStatement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t SqliteStatement::Number(int column) const { return sqlite3_column_int64(statement_, column); }

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

SqliteDatabase::SqliteDatabase(std::string_view path, Access access) {
  const int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                    SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
  if (!Note(sqlite3_open_v2(std::string(path).c_str(), &db_, flags, nullptr))) return;
  sqlite3_busy_timeout(db_, 0);
  sqlite3_extended_result_codes(db_, 1);
  // Opening reads nothing yet; this reads the header and schema, so a locked
  // or foreign file shows at once.
  Execute("SELECT count(*) FROM sqlite_master");
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), outcome_(other.outcome_) {}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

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
  if (!Note(sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr))) {
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  return SqliteStatement(statement);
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

bool SqliteDatabase::Begin() { return Execute("BEGIN IMMEDIATE"); }

bool SqliteDatabase::Commit() { return Execute("COMMIT"); }

void SqliteDatabase::Rollback() {
  if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace nx
