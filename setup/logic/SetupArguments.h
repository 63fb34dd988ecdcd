#pragma once
// The setup program's command line: "/SILENT" installs without the wizard,
// "/DIR=" names the folder, "/LANG=ENG" or "/LANG=SVE" the language and
// "/NOSHORTCUT" leaves the shortcuts out. Switches without regard to case.
#include <optional>
#include <string>
#include <vector>

#include "setup/logic/Installation.h"

namespace nx {

struct SetupArguments {
  bool silent = false;
  std::string folder;  // as given; empty when not given
  SetupLanguage language = SetupLanguage::English;
  bool createShortcut = true;
};

// nullopt for a switch it does not know.
std::optional<SetupArguments> ParseSetupArguments(const std::vector<std::string>& arguments);

}  // namespace nx
