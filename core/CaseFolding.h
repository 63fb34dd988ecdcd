#pragma once
// Letters of any script without regard to case, as the user's locale pairs
// them: the keyword search compares this way. The sections never fold texts
// themselves, so a test can swap the locale's rules for plain ones.
#include <string>
#include <string_view>

namespace nx {

class CaseFolding {
public:
  virtual ~CaseFolding() = default;
  // The UTF-8 text with every letter in upper case.
  virtual std::string Upper(std::string_view utf8) const = 0;
};

}  // namespace nx
