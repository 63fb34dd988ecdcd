#pragma once
// The native build's upper-casing: ASCII, Latin-1 and Latin Extended-A, as
// the locales of western Europe pair them; every other character as it is.
#include "core/CaseFolding.h"

namespace nx::test {

class LatinCaseFolding : public CaseFolding {
public:
  std::string Upper(std::string_view utf8) const override;
};

}  // namespace nx::test
