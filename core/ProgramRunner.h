#pragma once
// Starting another program and waiting for it, as the registry editor is run.
#include <string_view>

namespace nx {

class ProgramRunner {
public:
  virtual ~ProgramRunner() = default;
  // Runs "program" arguments in a normal window with a console of its own and
  // waits, without a time limit, until it ends. False when it did not start.
  virtual bool RunAndWait(std::string_view program, std::string_view arguments) = 0;
};

}  // namespace nx
