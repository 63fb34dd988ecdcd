#pragma once
// A deletion guard for tests on fakes: ASCII letter case, 8.3 aliases from a
// table, and the places a fake profile has.
#include <map>
#include <string>

#include "core/TextUtil.h"
#include "services/DeletionGuard.h"

namespace nx::test {

class TablePathSpelling : public PathSpelling {
public:
  // Each alias path (as written) and the long path it stands for.
  std::map<std::string, std::string> aliases;

  std::string LongForm(std::string_view path) const override {
    for (const auto& [alias, full] : aliases)
      if (path.starts_with(alias)) return full + std::string(path.substr(alias.size()));
    return std::string(path);
  }
  std::string FoldCase(std::string_view text) const override { return UpperAscii(text); }
};

// The places of a fake machine whose user is Ann and whose program lies in
// C:\Tools\Neatrix. The fake worlds' folders lie in C:\Program Files, which is
// not among them.
inline ProtectedPlaces FakeProtectedPlaces() {
  return {{"C:\\Windows", "C:\\Program Files (x86)", "C:\\ProgramData", "C:\\Users",
           "C:\\Users\\Ann", "C:\\Users\\Ann\\Documents", "C:\\Users\\Ann\\Desktop", "C:\\Users\\Ann\\AppData\\Roaming",
           "C:\\Users\\Ann\\AppData\\Local", "C:\\Tools\\Neatrix"},
          {"C:\\Windows\\System32", "C:\\Windows\\SysWOW64", "C:\\Windows\\WinSxS", "C:\\Tools\\Neatrix"}};
}

}  // namespace nx::test
