#pragma once
// Starting another program: waiting for it, as the registry editor is run,
// or leaving it running, as an uninstaller is.
#include <string_view>

namespace nx {

class ProgramRunner {
public:
  virtual ~ProgramRunner() = default;
  // Runs "program" arguments in a normal window with a console of its own and
  // waits, without a time limit, until it ends. False when it did not start.
  virtual bool RunAndWait(std::string_view program, std::string_view arguments) = 0;
  // Starts a whole command line in a normal window, found the way the
  // platform finds a command; false when it did not start.
  virtual bool Start(std::string_view commandLine) = 0;
};

}  // namespace nx
