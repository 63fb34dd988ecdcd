#pragma once
// The shell's link object (ShellLink through IShellLinkW and IPersistFile).
#include "core/ShellLink.h"

namespace nx {

class Win32ShellLinks : public ShellLinks {
public:
  std::optional<ShellLinkFields> Load(std::string_view linkFile) override;
  bool Save(std::string_view linkFile, const ShellLinkFields& fields) override;
};

}  // namespace nx
