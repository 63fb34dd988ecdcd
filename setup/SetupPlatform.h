#pragma once
// The installation's view of the machine: the carried files of a module, the
// system's folders, the scripting shell and the clock.
#include <windows.h>

#include <functional>

#include "setup/logic/Installation.h"

namespace nx::setup {

class Win32SetupPlatform : public SetupPlatform {
public:
  // resources: the module that carries the files (the setup program itself).
  Win32SetupPlatform(HMODULE resources, std::function<void(Str)> showMessage);

  std::optional<std::string> EmbeddedBytes(std::string_view resource) override;
  std::string WindowsFolder() override;
  std::string DesktopFolder() override;
  std::string ProgramsFolder() override;
  bool ScriptShortcut(std::string_view linkFile, std::string_view target) override;
  std::string NowText() override;
  DateTime Now() override;
  void ShowMessage(Str message) override;

private:
  HMODULE resources_;
  std::function<void(Str)> showMessage_;
};

}  // namespace nx::setup
