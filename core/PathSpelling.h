#pragma once
// How the platform spells a path, so that two spellings of one place compare
// equal. Paths are Windows paths in UTF-8.
#include <string>
#include <string_view>

namespace nx {

class PathSpelling {
public:
  virtual ~PathSpelling() = default;
  // The path with each 8.3 alias of an existing folder or file written out in
  // full; the path as it is where nothing can be resolved.
  virtual std::string LongForm(std::string_view path) const = 0;
  // The text with every letter in one case, as the file system compares names.
  virtual std::string FoldCase(std::string_view text) const = 0;
};

}  // namespace nx
