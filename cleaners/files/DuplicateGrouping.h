#pragma once
// Duplicate files: the working list of the scan and the groups formed from it.
// Two files are duplicates when name, size and last-write time are the same;
// their contents are never read.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaners/files/LineStore.h"
#include "core/TextCollation.h"

namespace nx {

// One line per file, "Name;;Size;;Time;;;Folder"; the key of a line is what
// stands before ";;;".
class DuplicateLines {
public:
  void Add(std::string_view name, std::uint64_t size, std::int32_t time, std::string_view folder);
  size_t size() const { return lines_.size(); }
  std::string_view Line(size_t i) const { return lines_[i]; }
  std::string_view Name(size_t i) const { return lines_[i].substr(0, nameLengths_[i]); }
  // Everything before ";;;".
  std::string_view Key(size_t i) const;
  std::uint64_t Size(size_t i) const;
  std::int32_t Time(size_t i) const;
  std::string_view Folder(size_t i) const { return Line(i).substr(Key(i).size() + 3); }

private:
  // Size and time are read back from the text when needed, so a line costs
  // its text and little more.
  LineStore lines_;
  std::vector<std::uint32_t> nameLengths_;
  std::string buffer_;
};

struct DuplicateGroup {
  std::string name;
  std::uint64_t size = 0;
  std::int32_t time = 0;             // packed DOS date and time
  std::vector<std::string> folders;  // with their "\", in sorted order
};

// Called with the lines handled so far and the total whenever the lines left
// are a multiple of 100.
using GroupingProgress = std::function<void(size_t handled, size_t total)>;

// The groups, in the order in which runs of equal keys follow each other when
// the lines are sorted by the collator, each folder in that order too. Keys
// compare exactly, case included, so a name that differs only in case can
// separate the copies of the other spelling.
std::vector<DuplicateGroup> GroupDuplicates(const DuplicateLines& lines, const TextCollator& collator,
                                            const GroupingProgress& progress);

}  // namespace nx
