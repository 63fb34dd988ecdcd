#pragma once
#include "core/RecycleBin.h"

namespace nx {

// The shell's recycle-bin folder; emptied with SHEmptyRecycleBinA.
class Win32RecycleBin : public RecycleBin {
public:
  std::vector<RecycledFile> List() override;
  void Empty() override;
};

}  // namespace nx
