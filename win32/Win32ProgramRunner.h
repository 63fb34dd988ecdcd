#pragma once
#include "core/ProgramRunner.h"

namespace nx {

// CreateProcess at normal priority, in the started program's own folder.
class Win32ProgramRunner : public ProgramRunner {
public:
  bool RunAndWait(std::string_view program, std::string_view arguments) override;
  bool Start(std::string_view commandLine) override;
};

}  // namespace nx
