#pragma once
// What the auto-complete section needs of the platform to have its service
// program do a job: run the program, start the service, pause.
#include <string_view>

namespace nx {

enum class ServiceStart { Started = 0, NoManager = -1, NoService = -2, Failed = -3 };

class ServiceLauncher {
public:
  virtual ~ServiceLauncher() = default;
  // Opens program with the arguments in a normal window and waits a bounded
  // time for it to end. False when it did not start.
  virtual bool RunProgram(std::string_view program, std::string_view arguments) = 0;
  // Starts the service without arguments and waits while it reports a
  // pending state.
  virtual ServiceStart LaunchService(std::string_view name) = 0;
  virtual void Pause(int milliseconds) = 0;
};

}  // namespace nx
