#pragma once
// 8.3 aliases resolved by the file system, letters folded as it folds them.
#include "core/PathSpelling.h"

namespace nx {

class Win32PathSpelling : public PathSpelling {
public:
  std::string LongForm(std::string_view path) const override;
  std::string FoldCase(std::string_view text) const override;
};

}  // namespace nx
