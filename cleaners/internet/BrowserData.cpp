/*
 * Shared steps for reading and changing browser SQLite databases. OpenBrowserData opens read-only.
 * ChangeBrowserData opens read-write and starts a transaction, makes the optional backup copy,
 * runs the caller's change and commits. It vacuums only after the transaction's scope closes.
 * Failures go through Classify, so callers can tell a held file from a bad one.
 */
#include "cleaners/internet/BrowserData.h"

namespace nx {
namespace {

// A database that exists but cannot be opened is opened exclusively by its
// browser (as Windows reports a file another process holds).
BrowserDataResult Classify(FileSystem& files, const std::string& path, SqlOutcome outcome) {
  // A lock, or a failure to open a file that exists, is Held; a failure on a missing file is
  // Unreadable.
  if (outcome == SqlOutcome::Locked || (outcome == SqlOutcome::Unreadable && files.FileExists(path)))
    return BrowserDataResult::Held;
  return BrowserDataResult::Unreadable;
}

std::string FileNamePart(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::optional<std::string> ProfileDatabase(FileSystem& files, const BrowserProfile& profile,
                                           std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    // profile.folder is joined with no separator, so it must already end in a backslash.
    std::string path = profile.folder + std::string(name);
    if (files.FileExists(path)) return path;
  }
  return std::nullopt;
}

BrowserDataResult OpenBrowserData(FileSystem& files, const std::string& path, std::optional<SqliteDatabase>& db) {
  db.emplace(path, SqliteDatabase::Access::ReadOnly);
  if (db->Ok()) return BrowserDataResult::Changed;
  const BrowserDataResult result = Classify(files, path, db->Outcome());
  // On failure db is left empty; callers see an open database only together with Changed.
  db.reset();
  return result;
}

std::string BrowserBackupName(FileSystem& files, const std::string& backupFolder, std::string_view label,
                              std::string_view path) {
  if (backupFolder.empty() || !files.DirectoryExists(backupFolder)) return {};
  std::string file = FileNamePart(path);
  // Label "Firefox" with ".../places.sqlite" gives stem "Firefox places"; "History" keeps its
  // whole name.
  if (file.ends_with(".sqlite")) file.resize(file.size() - 7);
  std::string stem = std::string(label) + " " + file;
  for (char& c : stem)
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  std::string name = backupFolder + stem + ".sqlite";
  // Numbering starts at 2: "X.sqlite", then "X 2.sqlite", "X 3.sqlite".
  for (int n = 2; files.FileExists(name); ++n) name = backupFolder + stem + " " + std::to_string(n) + ".sqlite";
  return name;
}

BrowserDataResult ChangeBrowserData(FileSystem& files, const BrowserChange& change) {
  SqliteDatabase db(change.path, SqliteDatabase::Access::ReadWrite);
  {
    SqliteTransaction transaction(db);
    if (!transaction.IsOpen()) return Classify(files, change.path, db.Outcome());
    if (!change.backupFolder.empty()) {
      const std::string copy = BrowserBackupName(files, change.backupFolder, change.label, change.path);
      // The copy is taken inside the open transaction, before the change. Returning here skips
      // both the change and the commit.
      if (copy.empty() || !db.CopyTo(copy)) return BrowserDataResult::NoBackup;
    }
    // The change runs before Commit, and a failure in either is classified from the database's
    // last outcome.
    if (!change.change(db) || !transaction.Commit()) return Classify(files, change.path, db.Outcome());
  }
  // The rows are gone already; space that stays is no reason to report.
  if (change.vacuum) db.Execute("VACUUM");
  return BrowserDataResult::Changed;
}

std::string BrowserDataProblem(BrowserDataResult result, const Browser& browser) {
  switch (result) {
    case BrowserDataResult::Changed:
      return {};
    case BrowserDataResult::Held:
      return FormatText(Text(Str::BrowserHeld), {Text(browser.name)});
    case BrowserDataResult::Unreadable:
      return Text(Str::BrowserDataUnreadable);
    case BrowserDataResult::NoBackup:
      return Text(Str::BrowserBackupFailed);
  }
  return {};
}

}  // namespace nx
