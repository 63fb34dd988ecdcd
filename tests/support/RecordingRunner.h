#pragma once
// A program runner that starts nothing and records what it was asked to.
#include <string>
#include <vector>

#include "core/ProgramRunner.h"

namespace nx::test {

struct RecordingRunner : ProgramRunner {
  std::vector<std::string> runs;     // program | arguments
  std::vector<std::string> started;  // command lines
  bool starts = true;
  bool RunAndWait(std::string_view program, std::string_view arguments) override {
    runs.push_back(std::string(program) + "|" + std::string(arguments));
    return starts;
  }
  bool Start(std::string_view commandLine) override {
    started.emplace_back(commandLine);
    return starts;
  }
};

}  // namespace nx::test
