/*
 * Adds each line to the newest block while its reserved room lasts and opens a new block
 * otherwise, so stored text never moves.
 */
#include "cleaners/files/LineStore.h"

#include <stdexcept>

namespace nx {

size_t LineStore::Add(std::string_view line) {
  constexpr size_t kBlock = 1 << 20;
  if (line.size() > UINT32_MAX) throw std::length_error("line too long");
  if (blocks_.empty() || blocks_.back().size() + line.size() > blocks_.back().capacity()) {
    blocks_.emplace_back();
    // A line over 1 MiB gets a block just its own size.
    blocks_.back().reserve(line.size() > kBlock ? line.size() : kBlock);
  }
  std::string& block = blocks_.back();
  lines_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size()),
                    static_cast<std::uint32_t>(line.size())});
  block.append(line);
  return lines_.size() - 1;
}

}  // namespace nx
