#include "setup/logic/Uninstallation.h"

#include <algorithm>

#include "core/TextUtil.h"
#include "services/SettingsStore.h"
#include "setup/logic/InstalledFiles.h"

namespace nx {
namespace {

// Never the Windows folder itself.
bool UsableProgramFolder(const std::string& folder, const std::string& windows) {
  return ValidInstallFolder(folder) && !EqualsIgnoreCaseAscii(folder.substr(0, folder.size() - 1), windows);
}

class Planner {
public:
  explicit Planner(const UninstallPlaces& places) : places_(places), folders_{places.program, places.windows} {}

  // False for a line that names anything the setup program did not write.
  bool Take(const InstallLogEntry& entry) {
    const std::string& value = entry.value;
    if (entry.key == kLogExe) return Same(value, TargetPath(ProgramFiles()[0], folders_)) && TakeProgram();
    if (entry.key == kLogLang) {
      for (const EmbeddedFile& module : LanguageModules())
        if (Same(value, TargetPath(module, folders_))) return Add(value);
      return false;
    }
    if (entry.key == kLogUninstall) {
      if (!Same(value, TargetPath(UninstallerFile(), folders_))) return false;
      plan_.uninstaller = value;
      return true;
    }
    if (entry.key == kLogLog) {
      if (!Same(value, places_.program + kInstallLogName)) return false;
      log_ = value;
      return true;
    }
    if (entry.key == kLogDesktop) return value.empty() || (Same(value, DesktopLink()) && TakeShortcuts());
    if (entry.key == kLogRegistry) {
      if (Same(value, kLogUserKey)) return AddKey(RootKey::CurrentUser, kNeatrixKey);
      if (Same(value, kLogUninstallKey)) return AddKey(RootKey::LocalMachine, kUninstallKey);
    }
    return false;
  }

  UninstallPlan Finish() {
    if (!log_.empty()) plan_.files.push_back(log_);
    return plan_;
  }

private:
  static bool Same(const std::string& a, const std::string& b) { return EqualsIgnoreCaseAscii(a, b); }
  std::string DesktopLink() const { return places_.desktop + "\\" + kDesktopLinkName; }

  bool Add(const std::string& file) {
    if (std::find(plan_.files.begin(), plan_.files.end(), file) == plan_.files.end()) plan_.files.push_back(file);
    return true;
  }
  void AddFolder(const std::string& folder) {
    if (std::find(plan_.folders.begin(), plan_.folders.end(), folder) == plan_.folders.end())
      plan_.folders.push_back(folder);
  }
  bool AddKey(RootKey root, const char* path) {
    plan_.keys.push_back({root, path});
    return true;
  }

  // The program file stands for everything the setup program writes beside it.
  bool TakeProgram() {
    for (const EmbeddedFile& file : ProgramFiles()) Add(TargetPath(file, folders_));
    for (const EmbeddedFile& file : StandardPlugins()) Add(TargetPath(file, folders_));
    AddFolder(places_.program + kPluginsFolder);
    AddFolder(places_.program.substr(0, places_.program.size() - 1));
    return true;
  }

  // The desktop shortcut stands for the Start menu's, made with it by
  // either route.
  bool TakeShortcuts() {
    if (places_.desktop.empty() || places_.programs.empty()) return false;
    Add(DesktopLink());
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
};

}  // namespace

PlanOutcome PlanUninstall(const std::vector<InstallLogEntry>& entries, const UninstallPlaces& places) {
  if (!UsableProgramFolder(places.program, places.windows) || places.windows.empty()) return {{}, places.program};
  Planner planner(places);
  for (const InstallLogEntry& entry : entries)
    if (!planner.Take(entry)) return {{}, entry.key + "=" + entry.value};
  return {planner.Finish(), {}};
}

std::vector<std::string> CarryOut(const UninstallPlan& plan, FileRemoval& removal, Registry& registry) {
  std::vector<std::string> left;
  if (auto run = registry.OpenKey(RootKey::CurrentUser, kRunKey, false); run && run->ValueExists(kAutoScanValue))
    if (!run->DeleteValue(kAutoScanValue))
      left.push_back(RootKeyName(RootKey::CurrentUser) + kRunKey + " ---> " + kAutoScanValue);
  for (const std::string& file : plan.files) {
    if (!removal.Attributes(file)) continue;
    if (!removal.RemoveFile(file)) left.push_back(file);
  }
  for (const RegistryPlace& key : plan.keys) {
    if (!registry.OpenKeyForReading(key.root, key.path)) continue;
    if (!registry.DeleteKeyTree(key.root, key.path)) left.push_back(RootKeyName(key.root) + key.path);
  }
  // A folder the user still keeps something in stays.
  for (const std::string& folder : plan.folders)
    if (removal.Attributes(folder)) removal.RemoveFolder(folder);
  return left;
}

}  // namespace nx
