#pragma once
// The platform's shell link object, as the OS-free code needs it: load the
// settings of a ".lnk" file without resolving its target, and save them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nx {

struct ShellLinkFields {
  std::string target{};  // empty when the link names no file-system path
  std::string arguments{}, workingDirectory{}, description{}, iconFile{};
  int iconIndex = 0;
  std::uint16_t hotKey = 0;
  int showCommand = 1;  // SW_SHOWNORMAL
};

class ShellLinks {
public:
  virtual ~ShellLinks() = default;
  // nullopt when the file cannot be loaded as a shortcut; a setting that
  // cannot be read stays empty (or 0).
  virtual std::optional<ShellLinkFields> Load(std::string_view linkFile) = 0;
  // Creates or replaces the shortcut; the icon location is set only when
  // iconFile is not empty. False when it could not be saved.
  virtual bool Save(std::string_view linkFile, const ShellLinkFields& fields) = 0;
};

}  // namespace nx
