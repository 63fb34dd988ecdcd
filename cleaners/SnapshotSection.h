#pragma once
// What the disk and the registry snapshot sections share: creating a snapshot
// file, loading file 1 and file 2, and comparing them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaners/FileSectionTools.h"
#include "cleaners/SnapshotComparison.h"
#include "resources/StringIds.h"

namespace nx {

struct SnapshotKind {
  SectionCode code;
  std::string_view magic;
  Str filter, fileName;
  std::string_view extension;
  Str notValid;  // when a loaded file cannot be compared
  Str compareStarted, compareFinished;
  Str newCategory, changedCategory, deletedCategory;
  // A file with a line that fails this cannot be compared.
  std::function<bool(std::string_view line)> lineIsValid;
  std::function<SnapshotDifferences(std::vector<std::string_view> older, std::vector<std::string_view> newer,
                                    const TextCollator& collator, const ComparisonProgress& progress)>
      compare;
};

// The lines of a new snapshot, gathered with the window's status panels and
// stop flag.
using SnapshotLineSource = std::function<std::vector<std::string>(SectionHost& host)>;

// Asks for the file, gathers, sorts and writes; false when cancelled.
bool CreateSnapshot(SectionHost& host, FileSectionTools& tools, const SnapshotKind& kind,
                    const SnapshotLineSource& gather);
// file is 1 or 2.
void LoadSnapshot(SectionHost& host, FileSectionTools& tools, const SnapshotKind& kind, int file);
void CompareSnapshots(SectionHost& host, FileSectionTools& tools, const SnapshotKind& kind);

}  // namespace nx
