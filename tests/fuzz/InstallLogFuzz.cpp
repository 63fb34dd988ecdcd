// Fuzzes the install log reader and the uninstaller's plan built from it:
// whatever a log holds, every file the plan would remove is one of the
// places an installation into the fixed folders writes, and every plugin it
// weighs by its hash lies in the plugins folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/TextUtil.h"
#include "setup/logic/Uninstallation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto entries = nx::ReadInstallLog(input);
  if (!entries) return 0;
  const nx::UninstallPlaces places{"C:\\Apps\\Neatrix\\", "C:\\windows", "C:\\Desk", "C:\\Progs"};
  nx::PlanOutcome outcome = nx::PlanUninstall(*entries, places);
  if (!outcome.plan) return 0;
  for (const std::string& file : outcome.plan->files) {
    std::string upper = nx::UpperAscii(file);
    bool inside =
        upper.starts_with("C:\\APPS\\NEATRIX\\") || upper.starts_with("C:\\DESK\\") || upper.starts_with("C:\\PROGS\\");
    if (!inside || file.find("..") != std::string::npos) std::abort();
  }
  std::vector<std::string> plugins = outcome.plan->changedPlugins;
  for (const nx::PluginHash& plugin : outcome.plan->ifUnchanged) {
    if (plugin.hash.size() != 16) std::abort();
    plugins.push_back(plugin.path);
  }
  for (const std::string& plugin : plugins)
    if (!nx::UpperAscii(plugin).starts_with("C:\\APPS\\NEATRIX\\PLUGINS\\") || plugin.find("..") != std::string::npos)
      std::abort();
  return 0;
}
