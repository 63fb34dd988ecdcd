#pragma once
// The one place that decides whether a path may be removed. Removals the user
// did not see as a checked row of their own (emptying a folder tree, a
// plugin's sweep, a browser cache, the recent documents, every clean of the
// unattended scan) must stay out of the protected places and out of whatever
// lies directly inside them; no removal at all may reach the system's own
// files, whatever a row's check mark says.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PathSpelling.h"

namespace nx {

struct ProtectedPlaces {
  // Never removed or emptied themselves, nor is anything directly inside
  // them: the Windows and Program Files folders, the ProgramData root, the
  // user's profile and its known folders, the program's own and backup folder.
  std::vector<std::string> folders;
  // Nothing at any depth below them is removed: System32, SysWOW64, WinSxS,
  // the servicing store, the program's own folder.
  std::vector<std::string> systemTrees;
};

enum class GuardRefusal {
  NotFullPath,       // relative, or on the current drive
  DriveRoot,         // a drive's or a share's root, or directly on one
  ProtectedFolder,   // one of the protected folders itself
  InProtectedFolder, // directly inside one of them
  SystemFile,        // inside a system tree
};

// The path with its "\\?\" and "\\?\UNC\" forms, "/", ".", "..", doubled
// backslashes and the trailing dots and blanks Windows drops taken out:
// "C:\dir\name" or "\\server\share\name", no trailing "\" except on a root.
// nullopt when it is no full path.
std::optional<std::string> PlainPath(std::string_view path);
// True for a drive's or a share's root however it is spelt, and for a path
// that starts at no drive or share (what it names depends on the moment).
bool IsRootOrNoFullPath(std::string_view path);

class DeletionGuard {
public:
  DeletionGuard(ProtectedPlaces places, const PathSpelling& spelling);

  // A removal the user did not choose as a row of its own. extraFolder
  // (optional) is protected like the folders, for a place known only at the
  // time of the removal (the backup folder of the current settings).
  std::optional<GuardRefusal> CheckUnchosen(std::string_view path, std::string_view extraFolder = {}) const;
  // Emptying a folder the user did not choose: refused for a root, a
  // protected folder itself or a system tree; the files it holds are then
  // each checked as removals of their own.
  std::optional<GuardRefusal> CheckEmptying(std::string_view folder, std::string_view extraFolder = {}) const;
  // The backup folder's own "Delete...", the one removal allowed there:
  // refused for anything but a file directly in that folder.
  std::optional<GuardRefusal> CheckOwnBackup(std::string_view path, std::string_view backupFolder) const;
  // A row the user checked: only the system's own files are refused.
  std::optional<GuardRefusal> CheckChosen(std::string_view path) const;
  // True for files that are never offered as checkable rows.
  bool IsSystemFile(std::string_view path) const { return CheckChosen(path) == GuardRefusal::SystemFile; }

private:
  // The plain, long, case-folded form compared with the places.
  std::optional<std::string> Key(std::string_view path) const;
  bool IsProtectedFolder(std::string_view key, std::string_view extraFolder) const;

  const PathSpelling& spelling_;
  std::vector<std::string> folders_, systemTrees_;  // as keys
};

// Whether files lie in a system tree, asked once per folder: a walk meets
// the files of one folder one after another.
class SystemFileFilter {
public:
  explicit SystemFileFilter(const DeletionGuard& guard) : guard_(guard) {}
  bool Holds(std::string_view path);

private:
  const DeletionGuard& guard_;
  std::string folder_;
  bool system_ = false;
};

// Why a refused path stays, for the message and the log.
std::string RefusalText(GuardRefusal refusal);

}  // namespace nx
