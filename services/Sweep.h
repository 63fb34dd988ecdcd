#pragma once
// Removal of what the user did not see as a checked row of its own: a folder
// tree, a browser cache, a plugin's files, the recent documents. Every path
// passes the deletion guard first; with "Backup" on a file goes to the
// recycle bin or stays where it is. What stays is counted and named, so no
// caller reports a removal that did not happen.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/DeletionGuard.h"
#include "core/FileFind.h"
#include "core/FileRemoval.h"
#include "services/AppSettings.h"

namespace nx {

struct SweepTools {
  FileFinder& finder;
  FileRemoval& removal;
  const DeletionGuard& guard;
};

// One line of the event log.
using SweepLog = std::function<void(const std::string& line)>;

// Which files of an emptied tree go: the folder they lie in (with its "\")
// and their entry. An empty rule takes every file.
using OwnFileRule = std::function<bool(const std::string& folder, const FindEntry& file)>;

// Notes what stayed and why: a "path: why" line for the closing message, and
// one for the log when "LoggDeleted" is on.
void NoteLeft(std::vector<std::string>& left, const std::string& path, const std::string& why,
              const AppSettings& settings, const SweepLog& log);

// The lines a message adds for what stayed ("path: why" each): a heading and
// the first of them, the rest counted; empty when nothing stayed.
std::string LeftItemsText(const std::vector<std::string>& left);

class Sweep {
public:
  // "Backup" decides between the bin and for good; the backup folder is
  // protected like the system's folders; log takes a line for each item that
  // stayed when "LoggDeleted" is on.
  Sweep(SweepTools tools, const AppSettings& settings, SweepLog log);

  // True when the file is gone.
  bool RemoveFile(const std::string& path);
  // A registry backup of the program's, directly in the backup folder, for
  // good: the user chose to empty that folder of them.
  bool RemoveOwnBackup(const std::string& path);
  // Empties folder and its subfolders, and removes the subfolders left empty
  // and the folder links (never what they point to); the folder itself
  // stays, and so do hidden and system entries. With an own rule only the
  // files it takes go, and every folder and link stays. False when the guard
  // refused the folder: then nothing in it was touched.
  bool EmptyFolderTree(std::string_view folder, const OwnFileRule& own = {});
  // Removes the files directly in folder that pass the find filter (kAttr*)
  // and that own takes; subfolders stay. False when the guard refused the
  // folder: then nothing in it was touched.
  bool RemoveFilesIn(std::string_view folder, std::uint32_t filter, const OwnFileRule& own = {});
  int Removed() const { return removed_; }
  // Each "path: why" of what stayed.
  const std::vector<std::string>& Left() const { return left_; }

private:
  void Leave(const std::string& path, const std::string& reason);
  bool Refused(const std::string& path);
  // folder with its "\", when the guard lets it be emptied.
  std::optional<std::string> Emptiable(std::string_view folder);
  bool RemoveFolder(const std::string& path);

  SweepTools tools_;
  const AppSettings& settings_;
  SweepLog log_;
  int removed_ = 0;
  std::vector<std::string> left_;
};

}  // namespace nx
