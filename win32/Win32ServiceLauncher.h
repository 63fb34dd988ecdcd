#pragma once
#include "core/ServiceLauncher.h"

namespace nx {

// The shell's "open" for the program, the service control manager for the
// service, Sleep for the pause.
class Win32ServiceLauncher : public ServiceLauncher {
public:
  bool RunProgram(std::string_view program, std::string_view arguments) override;
  ServiceStart LaunchService(std::string_view name) override;
  void Pause(int milliseconds) override;
};

}  // namespace nx
