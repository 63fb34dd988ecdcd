/*
 * Turns the install log into an UninstallPlan and carries it out. PlanUninstall checks the
 * registered folder, then hands each log entry to Planner, which accepts only places the setup
 * program itself writes and refuses the whole plan at the first other line. Finish moves logged
 * standard plugins into hash-checked or kept lists and puts the log file last. CarryOut removes
 * the Run value, the files, the unchanged plugins and the registry keys (sparing kept keys), then
 * the folders that are empty, collecting whatever failed.
 */
#include "setup/logic/Uninstallation.h"

#include <algorithm>

#include "core/TextUtil.h"
#include "services/SettingsStore.h"
#include "setup/logic/ContentHash.h"
#include "setup/logic/InstalledFiles.h"

namespace nx {
namespace {

// Never the Windows folder itself.
bool UsableProgramFolder(const std::string& folder, const std::string& windows) {
  // Drops the folder's trailing "\" before comparing without case, so a program folder of
  // "C:\Windows\" against a Windows folder of "C:\Windows" is refused.
  return ValidInstallFolder(folder) && !EqualsIgnoreCaseAscii(folder.substr(0, folder.size() - 1), windows);
}

class Planner {
public:
  // places_ is held by reference, so the UninstallPlaces must outlive the Planner, as it does
  // inside PlanUninstall.
  explicit Planner(const UninstallPlaces& places) : places_(places), folders_{places.program, places.windows} {}

  // False for a line that names anything the setup program did not write.
  bool Take(const InstallLogEntry& entry) {
    const std::string& value = entry.value;
    // An Exe line must name the main program at the program folder; accepting it plans all program
    // files, all standard plugins and both folders.
    if (entry.key == kLogExe) return Same(value, TargetPath(ProgramFiles()[0], folders_)) && TakeProgram();
    if (entry.key == kLogLang) {
      // Any language module from the table is accepted, each listed once.
      for (const EmbeddedFile& module : LanguageModules())
        if (Same(value, TargetPath(module, folders_))) return Add(value);
      return false;
    }
    if (entry.key == kLogUninstall) {
      if (!Same(value, TargetPath(UninstallerFile(), folders_))) return false;
      // The uninstaller is held apart from files, so it is not among the files CarryOut removes.
      plan_.uninstaller = value;
      return true;
    }
    if (entry.key == kLogLog) {
      // The log's path is held until Finish so that it goes after every other file.
      if (!Same(value, places_.program + kInstallLogName)) return false;
      log_ = value;
      return true;
    }
    // An empty Desktop value means no shortcut was made and is accepted. Otherwise it must be the
    // desktop link, which plans all shortcuts.
    if (entry.key == kLogDesktop) return value.empty() || (Same(value, DesktopLink()) && TakeShortcuts());
    if (entry.key == kLogPlugin || entry.key == kLogKept) {
      // Plugin lines carry a path and a hash; Kept lines get the path with no hash. Either must
      // name a standard plugin, and a Plugin line whose hash part cannot be read is refused.
      std::optional<PluginHash> plugin =
          entry.key == kLogPlugin ? ReadPluginHash(value) : std::optional<PluginHash>(PluginHash{value, {}});
      if (!plugin || !IsStandardPlugin(plugin->path)) return false;
      // Raw lines are stored; RecordOfPlugin interprets them per plugin in Finish.
      pluginLines_.push_back(entry);
      return true;
    }
    if (entry.key == kLogRegistry) {
      // Only these two values are accepted, each mapped to a fixed key. A Registry line with any
      // other value falls through to the refusal below.
      if (Same(value, kLogUserKey)) return AddKey(RootKey::CurrentUser, kNeatrixKey);
      if (Same(value, kLogUninstallKey)) return AddKey(RootKey::LocalMachine, kUninstallKey);
    }
    return false;
  }

  // A standard plugin is moved out of files only when TakeProgram planned it and the log has a
  // record for it. Written with a hash goes to ifUnchanged; any other known kind goes to
  // changedPlugins. A plugin with an Unknown record stays in files and is removed outright.
  UninstallPlan Finish() {
    for (const EmbeddedFile& plugin : StandardPlugins()) {
      const std::string path = TargetPath(plugin, folders_);
      auto planned = std::find(plan_.files.begin(), plan_.files.end(), path);
      PluginRecord record = RecordOfPlugin(pluginLines_, path);
      if (planned == plan_.files.end() || record.kind == PluginRecord::Unknown) continue;
      plan_.files.erase(planned);
      if (record.kind == PluginRecord::Written)
        plan_.ifUnchanged.push_back({path, record.hash});
      else
        plan_.changedPlugins.push_back(path);
    }
    // Appended after the plugin pass, so the log is the last file removed.
    if (!log_.empty()) plan_.files.push_back(log_);
    return plan_;
  }

private:
  static bool Same(const std::string& a, const std::string& b) { return EqualsIgnoreCaseAscii(a, b); }
  std::string DesktopLink() const { return places_.desktop + "\\" + kDesktopLinkName; }
  bool IsStandardPlugin(const std::string& path) const {
    return std::any_of(StandardPlugins().begin(), StandardPlugins().end(),
                       [&](const EmbeddedFile& plugin) { return Same(path, TargetPath(plugin, folders_)); });
  }

  bool Add(const std::string& file) {
    // Adding is deduplicated, so repeated lines or overlapping tables list a file once. It always
    // returns true so Take can return its result.
    if (std::find(plan_.files.begin(), plan_.files.end(), file) == plan_.files.end()) plan_.files.push_back(file);
    return true;
  }
  void AddFolder(const std::string& folder) {
    if (std::find(plan_.folders.begin(), plan_.folders.end(), folder) == plan_.folders.end())
      plan_.folders.push_back(folder);
  }
  bool AddKey(RootKey root, const char* path) {
    // Keys are not deduplicated, so a repeated Registry line plans the same key twice.
    plan_.keys.push_back({root, path});
    return true;
  }

  // The program file stands for everything the setup program writes beside it.
  bool TakeProgram() {
    for (const EmbeddedFile& file : ProgramFiles()) Add(TargetPath(file, folders_));
    for (const EmbeddedFile& file : StandardPlugins()) Add(TargetPath(file, folders_));
    // The Plugins folder is planned before the program folder (without its "\"), so in CarryOut's
    // order the inner folder can empty out before the outer one is tried.
    AddFolder(places_.program + kPluginsFolder);
    AddFolder(places_.program.substr(0, places_.program.size() - 1));
    return true;
  }

  // The desktop shortcut stands for the Start menu's, made with it by
  // either route.
  bool TakeShortcuts() {
    // With the desktop or programs folder unknown the shortcut line is refused, which refuses the
    // whole plan.
    if (places_.desktop.empty() || places_.programs.empty()) return false;
    Add(DesktopLink());
    // Both routes' names are planned. Shortcuts that were never made are skipped at removal
    // because their attributes cannot be read.
    for (const MenuShortcuts& menu : {kScriptMenu, kLinkMenu}) {
      std::string folder = places_.programs + "\\" + menu.folder;
      Add(folder + "\\" + menu.program);
      Add(folder + "\\" + menu.uninstaller);
      AddFolder(folder);
    }
    return true;
  }

  const UninstallPlaces& places_;
  InstallFolders folders_;
  UninstallPlan plan_;
  std::string log_;
  std::vector<InstallLogEntry> pluginLines_;
};

// A strict descendant test, case-insensitive on trimmed paths. The appended "\" keeps
// "\SOFTWARE\Neatrix2" from counting as inside "\SOFTWARE\Neatrix".
bool Inside(const RegistryPlace& inner, const RegistryPlace& outer) {
  return inner.root == outer.root &&
         UpperAscii(TrimKeyPath(inner.path)).starts_with(UpperAscii(TrimKeyPath(outer.path)) + "\\");
}

bool SameKey(const RegistryPlace& a, const RegistryPlace& b) {
  return a.root == b.root && EqualsIgnoreCaseAscii(TrimKeyPath(a.path), TrimKeyPath(b.path));
}

// The key with its subkeys and values, but for the kept keys inside it and
// the keys above them.
bool RemoveKeyKeeping(Registry& registry, const RegistryPlace& key, const std::vector<RegistryPlace>& keep) {
  // A key that is itself kept is left whole and counts as success.
  if (std::any_of(keep.begin(), keep.end(), [&](const RegistryPlace& kept) { return SameKey(kept, key); })) return true;
  // With no kept key below it, the key goes as one tree.
  if (std::none_of(keep.begin(), keep.end(), [&](const RegistryPlace& kept) { return Inside(kept, key); }))
    return registry.DeleteKeyTree(key.root, key.path);
  // Otherwise the key stays as the path to what is kept: its values are deleted and each subkey is
  // handled by recursion.
  auto open = registry.OpenKeyForWriting(key.root, key.path);
  if (!open) return false;
  bool removed = true;
  // Each call comes before "&& removed", so one failure does not skip the remaining deletions; the
  // result is false if any failed.
  for (const RegistryValue& value : open->Values()) removed = open->DeleteValue(value.name) && removed;
  for (const std::string& subkey : open->SubkeyNames())
    removed =
        RemoveKeyKeeping(registry, {key.root, std::string(TrimKeyPath(key.path)) + "\\" + subkey}, keep) && removed;
  return removed;
}

}  // namespace

PlanOutcome PlanUninstall(const std::vector<InstallLogEntry>& entries, const UninstallPlaces& places) {
  // An unusable or empty folder refuses without a plan and reports the registered folder as the
  // cause.
  if (!UsableProgramFolder(places.program, places.windows) || places.windows.empty()) return {{}, places.program};
  Planner planner(places);
  for (const InstallLogEntry& entry : entries)
    if (!planner.Take(entry)) return {{}, entry.key + "=" + entry.value};
  return {planner.Finish(), {}};
}

UninstallResult CarryOut(const UninstallPlan& plan, FileRemoval& removal, FileSystem& files, Registry& registry,
                         const std::vector<RegistryPlace>& keep) {
  UninstallResult result;
  std::vector<std::string>& left = result.left;
  // The Run value is deleted only when present; a failure is reported as root and path, then "
  // ---> " and the value name.
  if (auto run = registry.OpenKey(RootKey::CurrentUser, kRunKey, false); run && run->ValueExists(kAutoScanValue))
    if (!run->DeleteValue(kAutoScanValue))
      left.push_back(RootKeyName(RootKey::CurrentUser) + kRunKey + " ---> " + kAutoScanValue);
  auto remove = [&](const std::string& file) {
    // A file whose attributes cannot be read is taken as already gone: neither removed nor
    // reported.
    if (removal.Attributes(file) && !removal.RemoveFile(file)) left.push_back(file);
  };
  for (const std::string& file : plan.files) remove(file);
  for (const PluginHash& plugin : plan.ifUnchanged) {
    // A plugin already gone is skipped. One that cannot be read or whose content hash differs is
    // kept and reported among plugins.
    if (!removal.Attributes(plugin.path)) continue;
    std::optional<std::string> bytes = files.ReadFile(plugin.path);
    if (bytes && ContentHash(*bytes) == plugin.hash)
      remove(plugin.path);
    else
      result.plugins.push_back(plugin.path);
  }
  for (const std::string& plugin : plan.changedPlugins)
    if (removal.Attributes(plugin)) result.plugins.push_back(plugin);
  for (const RegistryPlace& key : plan.keys) {
    // A key that cannot be opened is taken as absent and is not reported.
    if (!registry.OpenKeyForReading(key.root, key.path)) continue;
    if (!RemoveKeyKeeping(registry, key, keep)) left.push_back(RootKeyName(key.root) + key.path);
  }
  // A folder the user still keeps something in stays.
  for (const std::string& folder : plan.folders)
    if (removal.Attributes(folder)) removal.RemoveFolder(folder);
  return result;
}

}  // namespace nx
