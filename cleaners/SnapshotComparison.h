#pragma once
// What changed between two snapshots: lines only in the older file and lines
// only in the newer one, matched again by the path they describe. Texts
// compare in the user's order without regard to case.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextCollation.h"

namespace nx {

struct SnapshotDifferences {
  std::vector<std::string> added, changed, removed;
};

// Called now and then with the lines handled and the lines in all, so that the
// window stays alive.
using ComparisonProgress = std::function<void(size_t handled, size_t total)>;

// A disk snapshot line is "Folder;;Name;;;Size;;;;Time" with a whole number
// for size and time.
bool IsDiskSnapshotLine(std::string_view line);

// Entries are full paths: new files in the newer file's order, changed and
// deleted files in the older file's order, changed ones with the older path.
// Both lists are sorted first unless they are sorted already.
SnapshotDifferences CompareDiskSnapshots(std::vector<std::string_view> older, std::vector<std::string_view> newer,
                                         const TextCollator& collator, const ComparisonProgress& progress);

// Entries are path=data for lines "path;;;data": new values in descending
// order, changed values with their old data and deleted values in ascending
// order. A line without ";;;" is all path.
SnapshotDifferences CompareRegistrySnapshots(std::vector<std::string_view> older, std::vector<std::string_view> newer,
                                             const TextCollator& collator, const ComparisonProgress& progress);

}  // namespace nx
