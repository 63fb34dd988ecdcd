#pragma once
// RunInstallation: the installation steps in their order, each guarded on its
// own, so that a failing step shows its message and the next one still runs.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"
#include "core/Registry.h"
#include "core/ShellLink.h"
#include "resources/StringIds.h"
#include "setup/logic/InstallLog.h"
#include "setup/logic/InstalledFiles.h"

namespace nx {

enum class SetupLanguage { English, Swedish };

// "English" or "Swedish", as the main program's "Language" setting takes it.
const char* LanguageSetting(SetupLanguage language);

// A standard plugin is carried once per language, its name and description
// translated: "plug1" in English, "plug1sv" in Swedish.
std::string PluginResource(const EmbeddedFile& plugin, SetupLanguage language);

struct InstallChoices {
  std::string folder;  // ends in "\"
  SetupLanguage language = SetupLanguage::English;
  bool createShortcut = true;
};

// What the installation needs of the machine beyond files and registry.
class SetupPlatform {
public:
  virtual ~SetupPlatform() = default;
  // The bytes of a carried file; nullopt when it cannot be read.
  virtual std::optional<std::string> EmbeddedBytes(std::string_view resource) = 0;
  virtual std::string WindowsFolder() = 0;  // without a trailing "\"
  virtual std::string DesktopFolder() = 0;  // empty when unknown
  virtual std::string ProgramsFolder() = 0;
  // A shortcut through the scripting shell; false when it is missing or fails.
  virtual bool ScriptShortcut(std::string_view linkFile, std::string_view target) = 0;
  virtual std::string NowText() = 0;  // the current moment as the date-time text
  virtual DateTime Now() = 0;
};

// Shows a step's failure, in the chosen language.
using StepReport = std::function<void(Str)>;

struct InstallOutcome {
  bool programInstalled = false;  // the program files were written
  bool complete = false;          // and every other step succeeded too
};

class Installation {
public:
  Installation(SetupPlatform& platform, FileSystem& files, Registry& registry, ShellLinks& links);
  InstallOutcome RunInstallation(const InstallChoices& choices, const StepReport& report);

private:
  // The two routes to a shortcut: the same three, each under its own names.
  using SaveShortcut = std::function<bool(const std::string& link, const ShellLinkFields& fields)>;

  bool ExtractAll(std::span<const EmbeddedFile> embedded);
  // A standard plugin the user changed since the last installation wrote it
  // stays as it is; the others are written in the chosen language.
  bool ExtractPlugins();
  bool Unedited(const EmbeddedFile& plugin, const std::string& text, const PluginRecord& record);
  bool LogPlugins();
  bool ExtractUninstaller();
  bool MakeShortcuts(const MenuShortcuts& names, const SaveShortcut& save);
  bool CreateShortcuts();
  bool CreateShortcutsFallback();
  // Nothing to do, and true, when the uninstall list itself is missing.
  bool RegisterUninstall();
  bool WriteDefaultSettings();
  bool Extract(const EmbeddedFile& file);
  bool Log(std::string_view key, std::string_view value);
  bool ShortcutStep(const StepReport& report);
  std::string DesktopLink();

  SetupPlatform& platform_;
  FileSystem& files_;
  Registry& registry_;
  ShellLinks& links_;
  InstallChoices choices_;
  InstallFolders folders_;
  std::string log_;
  bool logCreated_ = false;
  std::vector<InstallLogEntry> previous_;     // the earlier installation's log
  std::vector<InstallLogEntry> pluginLines_;  // "Plugin" and "Kept" lines
};

// The folder an earlier installation registered; empty when none did.
std::string RegisteredFolder(Registry& registry);
// True when an earlier installation registered its folder; folder gets it.
bool IsUpdate(Registry& registry, std::string* folder = nullptr);
// The proposed folder: "ProgramFilesDir" + "\Neatrix\", or empty.
std::string ProposedFolder(Registry& registry);

}  // namespace nx
