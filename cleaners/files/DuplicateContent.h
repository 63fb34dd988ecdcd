#pragma once
// Duplicate files by content: files of one size whose bytes are the same,
// whatever their names and times. Sizes first, then a digest of the first
// block, then one of the whole file, so that most files are read in part or
// not at all. Empty files and the hard links of one file are no copies.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"

namespace nx {

struct ContentFile {
  std::string path;
  std::uint64_t size = 0;
  std::int32_t time = 0;  // packed DOS date and time
};

// Positions in the list of found files, in its order; the groups are in the
// order of their first files.
using ContentGroups = std::vector<std::vector<size_t>>;

struct ContentProgress {
  // Between blocks: the bytes read so far and those to read; true stops the
  // reading. What was not read to its end by then is in no group.
  std::function<bool(std::uint64_t read, std::uint64_t total)> between;
};

ContentGroups GroupByContent(FileSystem& files, const std::vector<ContentFile>& found, const ContentProgress& progress);

// Whether the two files hold the same bytes, read side by side just now.
bool SameBytes(FileSystem& files, std::string_view a, std::string_view b);

}  // namespace nx
