#pragma once
// The one walk through a registry tree that the unused-entries scan, the
// registry snapshot and the keyword search share; each mode does its own
// work per key and value.
#include <array>
#include <string>
#include <string_view>

#include "core/FileSystem.h"
#include "core/Registry.h"
#include "sections/SectionResults.h"
#include "services/AppSettings.h"
#include "services/FolderSearch.h"
#include "services/KeywordMatch.h"

namespace nx {

enum TWalkMode { wmUnused, wmSnapshot, wmKeyword, wmConfirmList };

using DriveList = std::array<std::string, kDriveSlots>;

// What a walk works with; each mode uses only its own fields.
struct RegistryWalk {
  Registry& registry;
  // Once per key: messages, the key path in status panel 1, then Stop.
  WalkControl control;
  // wmUnused: a value naming a file or folder that is gone, on a listed drive
  const DriveList* drives = nullptr;
  FileSystem* files = nullptr;
  UnusedEntryResults* unused = nullptr;
  // wmSnapshot: the value lines; wmConfirmList: what deleting the key takes
  TextList* lines = nullptr;
  // wmKeyword: the keyword in key names, value names and data as the 4th, 5th
  // and 6th "KWScan" switches say
  const KeywordMatch* keyword = nullptr;
  std::string switches{};
  KeywordResults* hits = nullptr;
};

// Visits keyPath ("\" for the whole root) and every key below it that opens
// for reading, depth first: a key's values, in the registry's order, before
// its subkeys, in theirs. A key that does not open is skipped with its
// subtree; a failure while listing a key's values ends only that key's
// values. Stop ends the walk at the next key (in wmUnused also at the next
// value), keeping what was found. The walk keeps its own stack, so no tree is
// too deep for it.
void WalkRegistry(const RegistryWalk& walk, std::string_view keyPath, RootKey root, TWalkMode mode);

// The path test of wmUnused: the text starts with a listed drive (up to the
// first empty slot) and ":\", optionally after a quote; holds none of
// , { / % ; ^ + nor " -"; and its next-to-last character is not "\".
bool IsMissingPathCandidate(std::string_view text, const DriveList& drives);

// The path a wmUnused finding lists for a candidate's data: without the
// quotes when a pair encloses it, then without one trailing "\".
std::string UnusedEntryPath(std::string_view data);

// Appends one line per REG_SZ and REG_DWORD value of the whole root, in walk
// order: root name + key path + value name ("(Default)" for the unnamed one,
// in every language) + ";;;" + the text, or the number as signed decimal.
void CollectSnapshotLines(Registry& registry, RootKey root, const WalkControl& control, TextList& lines);

}  // namespace nx
