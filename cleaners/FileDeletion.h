#pragma once
// Every section that removes files goes through here, so that one switch
// ("Backup") decides for all of them between the recycle bin and deletion for
// good, and one dialog asks about read-only files.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaners/FileSectionTools.h"

namespace nx {

// The file a row stands for.
using RowPathSource = std::function<std::string(const ResultRow& row)>;
std::string RowCaptionPath(const ResultRow& row);

struct DeletionResult {
  int failures = 0;  // checked files that stayed
  // Each "path: why" of those that stayed for a reason the user did not give.
  std::vector<std::string> left;
};

// Removes the files of the checked rows of the list in view, inside a busy
// state that Stop cannot end. Adds the bytes actually removed to deletedBytes
// and returns how many checked files stayed. In the Shortcuts, Temporary
// files and Favorites sections the removed rows leave the findings too.
DeletionResult DeleteCheckedFiles(SectionHost& host, FileSectionTools& tools, std::uint64_t& deletedBytes,
                                  const RowPathSource& pathOf);

// The same for the copies of the Duplicate files section, within the busy
// state of its caller and without a log line per file. The last copy of a
// group on disk, and a copy whose size or time changed since the scan, stay
// and count as not removed. A group left with fewer than two copies leaves
// the list unless one of them stayed that way; the others show their new
// counts. Copies found by their content go only while their bytes equal
// those of an unchecked copy; the others stay, named with the reason.
DeletionResult DeleteCheckedDuplicates(SectionHost& host, FileSectionTools& tools, std::uint64_t& deletedBytes);

// What the Delete actions of the file sections share around the deletion
// itself: the question with the section's noun, the log lines before and
// after, and the closing message, which names what stayed and why.
// Takes the bytes removed off the section's stored total; false when the
// user said no.
bool RunDeleteAction(SectionHost& host, const std::string& noun, std::string& total,
                     const std::function<DeletionResult(std::uint64_t& deletedBytes)>& remove);

}  // namespace nx
