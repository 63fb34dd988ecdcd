#pragma once
// The folder walks every file section shares. They run on the user-interface
// thread, so they let the window process messages and honour Stop once per
// folder, never per file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileFind.h"

namespace nx {

// Each kind fixes the pattern of the file pass; the sections supply the
// actions.
enum TSearchKind {
  skShortcuts,
  skTempFiles,
  skKeyword,
  skFolderSize,
  skInternetShortcuts,
  skStartMenuShortcuts,
  skCacheFiles,
  skCountFiles,
  skFolderContents,
};

std::string_view FilePattern(TSearchKind kind);
// Only these kinds run their folder action.
bool HasFolderAction(TSearchKind kind);

struct FileRecord {
  std::string path;  // folder with its trailing "\" and the name
  std::uint64_t size = 0;
  std::uint32_t lastWrite = 0;  // PackDosDateTime
  std::uint32_t attributes = 0;
};

// What the window lends a walk; any of them may be left empty.
struct WalkControl {
  std::function<void(const std::string& folder)> showFolder = nullptr;  // status panel 1
  std::function<void()> processMessages = nullptr;
  std::function<bool()> stopRequested = nullptr;
};

struct SearchActions {
  std::function<void(const FileRecord& file)> onFile = nullptr;
  // Runs on the folder being listed once for every entry of its folder pass,
  // for the kinds that have a folder action.
  std::function<void(const std::string& folder)> onFolderEntry = nullptr;
};

// One walker's share of a walk that several may share: its own folders,
// rules, file pattern and actions. Each sees what a walk of its own would
// show it, in the same order.
struct TreeVisitor {
  // In this walker's order; each the part of a path up to its last "\", as
  // SearchFolderTree reads its path.
  std::vector<std::string> roots;
  // CollectFiles' rules instead of SearchFolderTree's.
  bool collects = false;
  // Of the file pass: "*" any run, "?" one character, letters A to Z without
  // regard to case; "*.*" takes every name, as the platform's does.
  std::string pattern = "*.*";
  std::function<void(const std::string& folder, const FindEntry& file)> onFile = nullptr;
  std::function<void(const std::string& folder)> onFolderEntry = nullptr;
};

// A SearchFolderTree walk of the roots as a visitor.
TreeVisitor SearchVisitor(std::vector<std::string> roots, TSearchKind kind, const SearchActions& actions);

// Walks every root once for all the visitors that name it, in the order the
// roots are first named (a root a visitor names twice is walked twice; roots
// that visitors name in other orders are walked in the first one's). Stop is
// also tested before each root. Folders are entered while some visitor's
// rules enter them, and listed once each; panel 1 shows those that a
// SearchFolderTree visitor enters. At most 64 visitors.
void WalkTrees(FileFinder& finder, const std::vector<TreeVisitor>& visitors, const WalkControl& control);

// Whether the name fits a visitor's file pattern.
bool MatchesFilePattern(std::string_view pattern, std::string_view name);

// The folder is the part of path up to its last "\" ("C:\" and "C:\*.*" are
// both the root of C). Sees hidden files but not system ones; never enters a
// hidden or system folder, one whose name begins with ".", or a reparse point.
void SearchFolderTree(FileFinder& finder, std::string_view path, TSearchKind kind, const SearchActions& actions,
                      const WalkControl& control);

// Appends the full path of every file below the folder of path whose name
// matches the wildcard pattern. Unlike SearchFolderTree it sees system files
// and enters hidden folders, but skips hidden files.
void CollectFiles(FileFinder& finder, std::string_view path, std::string_view pattern, std::vector<std::string>& list,
                  const WalkControl& control);

}  // namespace nx
