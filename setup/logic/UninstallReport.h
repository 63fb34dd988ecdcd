#pragma once
// The uninstaller's last message: what went, what could not, where the
// deactivated autostart entries are, and what of the user's stays.
#include <string>
#include <vector>

#include "core/Texts.h"
#include "setup/logic/AutostartExport.h"
#include "setup/logic/KeptData.h"

namespace nx {

struct UninstallFacts {
  std::vector<std::string> left;            // could not be removed
  AutostartExport autostart;                // needed but no file: the holding keys stayed
  std::vector<std::string> changedPlugins;  // standard plugins the user changed
  std::vector<KeptItem> kept;               // KeptUserData
};

std::string UninstallReport(const TextSource& texts, const UninstallFacts& facts);

// Whether all that was to go went: nothing left over, no holding key kept.
bool UninstallComplete(const UninstallFacts& facts);

}  // namespace nx
