#pragma once
// The autostart entries the user deactivated live only in holding keys under
// the settings key, which the uninstaller removes. Before it does, they go to
// a ".reg" file that writes each back into the Run key it came from.
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"
#include "core/Registry.h"
#include "services/RegFileText.h"
#include "setup/logic/Uninstallation.h"

namespace nx {

inline constexpr std::string_view kAutostartExportName = "Neatrix autostart entries";

// Every deactivated entry, with the Run key it came from; keys without one
// are left out.
std::vector<RegFileKey> DeactivatedAutostartEntries(Registry& registry);
// The holding keys, which keep those entries while the export is not written.
std::vector<RegistryPlace> AutostartHoldingKeys();

struct AutostartExport {
  bool needed = false;  // there were deactivated entries
  std::string file;     // where they went; empty when they could not be written
};

// Into folder (ending in "\") under the first of "Neatrix autostart
// entries.reg", "... (2).reg", ... that is not taken, so that an export of an
// earlier uninstallation stays.
AutostartExport ExportDeactivatedAutostart(Registry& registry, FileSystem& files, const AnsiCodec& codec,
                                           const std::string& folder);

}  // namespace nx
