/*
 * Reads the setup switches one by one into SetupArguments, matching an upper-cased copy of each. A
 * later switch overrides an earlier one, so "/LANG=SVE /LANG=ENG" ends as English. Any switch it
 * does not know rejects the whole command line.
 */
#include "setup/logic/SetupArguments.h"

#include "core/TextUtil.h"

namespace nx {

std::optional<SetupArguments> ParseSetupArguments(const std::vector<std::string>& arguments) {
  SetupArguments parsed;
  for (const std::string& argument : arguments) {
    // The "/DIR=" test uses the upper-cased copy, but the folder is cut from the original
    // argument, so its case is kept. A bare "/DIR=" counts as unknown.
    std::string upper = UpperAscii(argument);
    if (upper == "/SILENT")
      parsed.silent = true;
    else if (upper == "/NOSHORTCUT")
      parsed.createShortcut = false;
    else if (upper == "/LANG=ENG")
      parsed.language = SetupLanguage::English;
    else if (upper == "/LANG=SVE")
      parsed.language = SetupLanguage::Swedish;
    else if (upper.starts_with("/DIR=") && argument.size() > 5)
      parsed.folder = argument.substr(5);
    else
      return std::nullopt;
  }
  return parsed;
}

}  // namespace nx
