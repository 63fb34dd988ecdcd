#pragma once
// Letters folded as the user's locale folds them.
#include "core/CaseFolding.h"

namespace nx {

class Win32CaseFolding : public CaseFolding {
public:
  std::string Upper(std::string_view utf8) const override;
};

}  // namespace nx
