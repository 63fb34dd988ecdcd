#pragma once
// Changing a browser's database safely: never while the browser holds it,
// with "Backup" on only after a copy of it is in the backup folder, and
// everything in one transaction.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cleaners/internet/BrowserProfiles.h"
#include "core/FileSystem.h"
#include "services/SqliteDatabase.h"

namespace nx {

enum class BrowserDataResult {
  Changed,
  Held,        // the running browser holds the database
  Unreadable,  // missing, damaged or no database of this kind
  NoBackup,    // the copy could not be made
};

// The first of the profile's database files by these names that exists.
std::optional<std::string> ProfileDatabase(FileSystem& files, const BrowserProfile& profile,
                                           std::initializer_list<std::string_view> names);

// Opened for reading; Held and Unreadable as for a change.
BrowserDataResult OpenBrowserData(FileSystem& files, const std::string& path, std::optional<SqliteDatabase>& db);

// backupFolder + "<label> <file name less .sqlite>.sqlite" ("Google Chrome
// Cookies.sqlite", "Firefox places.sqlite"), with " 2", " 3" ... before
// ".sqlite" when that is taken; empty when the folder does not exist.
std::string BrowserBackupName(FileSystem& files, const std::string& backupFolder, std::string_view label,
                              std::string_view path);

struct BrowserChange {
  std::string path;          // the database
  std::string label;         // the browser and profile, for the backup's name
  std::string backupFolder;  // ending in "\"; empty for no backup
  // The change inside the transaction; false rolls it back.
  std::function<bool(SqliteDatabase&)> change;
  bool vacuum = false;  // give the freed space back afterwards
};

BrowserDataResult ChangeBrowserData(FileSystem& files, const BrowserChange& change);

// Why a database stayed as it was, for a "path: why" line; empty for Changed.
std::string BrowserDataProblem(BrowserDataResult result, const Browser& browser);

}  // namespace nx
