#pragma once
// The installation's view of the machine: the carried files of a module, the
// system's folders, the scripting shell and the clock.
#include <windows.h>

#include "setup/logic/Installation.h"

namespace nx::setup {

class Win32SetupPlatform : public SetupPlatform {
public:
  // resources: the module that carries the files (the setup program itself).
  explicit Win32SetupPlatform(HMODULE resources) : resources_(resources) {}

  std::optional<std::string> EmbeddedBytes(std::string_view resource) override;
  std::string WindowsFolder() override;
  std::string DesktopFolder() override;
  std::string ProgramsFolder() override;
  bool ScriptShortcut(std::string_view linkFile, std::string_view target) override;
  std::string NowText() override;
  DateTime Now() override;

private:
  HMODULE resources_;
};

}  // namespace nx::setup
