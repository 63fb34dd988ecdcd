#pragma once
// A long list of text lines kept in large blocks, so that a million files cost
// little more than their text and growing never copies what is there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nx {

class LineStore {
public:
  // Returns the new line's index.
  size_t Add(std::string_view line);

  size_t size() const { return lines_.size(); }
  std::string_view operator[](size_t i) const {
    const Line& line = lines_[i];
    return std::string_view(blocks_[line.block]).substr(line.offset, line.length);
  }

private:
  struct Line {
    std::uint32_t block, offset, length;
  };
  std::vector<std::string> blocks_;
  std::vector<Line> lines_;
};

}  // namespace nx
