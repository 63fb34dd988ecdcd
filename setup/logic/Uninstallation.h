#pragma once
// What the uninstaller removes: exactly the places the install log names, and
// with the program file the other files the setup program writes beside it.
// A line naming anything else refuses the whole removal.
#include <optional>
#include <string>
#include <vector>

#include "core/FileRemoval.h"
#include "core/FileSystem.h"
#include "core/Registry.h"
#include "setup/logic/InstallLog.h"

namespace nx {

struct UninstallPlaces {
  std::string program;   // the registered "PathToNeatrix", ends in "\"
  std::string windows;   // no trailing "\"
  std::string desktop;   // the user's desktop folder
  std::string programs;  // the Start menu's programs folder
};

struct RegistryPlace {
  RootKey root;
  std::string path;
};

struct UninstallPlan {
  std::vector<std::string> files;    // removed in this order
  std::vector<RegistryPlace> keys;   // removed with their subkeys
  std::vector<std::string> folders;  // removed when empty, in this order
  std::string uninstaller;           // removed once the uninstaller has ended
  // Standard plugins the log gives a hash for: removed only while they still
  // hold what the installation wrote; the user's changes stay.
  std::vector<PluginHash> ifUnchanged;
  std::vector<std::string> changedPlugins;  // the log's "Kept=" lines: never removed
};

struct PlanOutcome {
  std::optional<UninstallPlan> plan;
  std::string refused;  // the log line or folder that made it refuse
};

PlanOutcome PlanUninstall(const std::vector<InstallLogEntry>& entries, const UninstallPlaces& places);

struct UninstallResult {
  std::vector<std::string> left;     // could not be removed
  std::vector<std::string> plugins;  // standard plugins the user changed, kept
};

// Removes what the plan lists and the automatic scan's Run value, but not the
// keys named in keep, which may lie inside a key of the plan.
UninstallResult CarryOut(const UninstallPlan& plan, FileRemoval& removal, FileSystem& files, Registry& registry,
                         const std::vector<RegistryPlace>& keep);

}  // namespace nx
