#pragma once
// The recycle bin as the shell shows it on the Windows versions that keep no
// readable index file.
#include <cstdint>
#include <string>
#include <vector>

namespace nx {

struct RecycledFile {
  std::string originalPath;
  std::uint64_t size = 0;
};

class RecycleBin {
public:
  virtual ~RecycleBin() = default;
  // Every file in the bins of all drives, in the shell's order.
  virtual std::vector<RecycledFile> List() = 0;
  // Empties the bins of all drives without asking.
  virtual void Empty() = 0;
};

}  // namespace nx
