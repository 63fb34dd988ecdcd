/*
 * Runs the installation steps in a fixed order against the injected platform, files, registry and
 * shell links. Each step is wrapped in Guarded, so a thrown std::exception counts only as that
 * step's failure. The log header is written first and every later line is appended. Plugin lines
 * are gathered while the plugins are extracted and appended after the uninstall key line. The
 * earlier log is read before the header replaces it, both to judge plugin edits and to restore
 * that log when the program files cannot be written.
 */
#include "setup/logic/Installation.h"

#include <exception>

#include "services/DefaultSettings.h"
#include "services/SettingsStore.h"
#include "setup/logic/ContentHash.h"
#include "setup/logic/InstallLog.h"

namespace nx {
namespace {

// Each step is guarded on its own: whatever escapes it ends only that step.
template <typename Body>
bool Guarded(Body&& body) {
  // Only std::exception is caught; anything else thrown still propagates out of RunInstallation.
  try {
    return body();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

const char* LanguageSetting(SetupLanguage language) {
  // Any language other than Swedish gives "English".
  return language == SetupLanguage::Swedish ? "Swedish" : "English";
}

std::string PluginResource(const EmbeddedFile& plugin, SetupLanguage language) {
  return std::string(plugin.resource) + (language == SetupLanguage::Swedish ? "sv" : "");
}

Installation::Installation(SetupPlatform& platform, FileSystem& files, Registry& registry, ShellLinks& links)
    : platform_(platform), files_(files), registry_(registry), links_(links) {}

InstallOutcome Installation::RunInstallation(const InstallChoices& choices, const StepReport& report) {
  choices_ = choices;
  // TargetPath places each carried file by these two folders, the program folder and the Windows
  // folder.
  folders_ = {choices.folder, platform_.WindowsFolder()};
  // The folder ends in "\", so the log name is appended without a separator.
  log_ = folders_.program + kInstallLogName;
  InstallOutcome outcome;

  // An update that cannot replace the program (it is running) leaves the
  // installation as it was, its log included.
  std::optional<std::string> previousLog = files_.ReadFile(log_);
  // A log whose first line is not the title counts as having no entries, so each plugin falls back
  // to comparison with the carried texts.
  previous_ = previousLog ? ReadInstallLog(*previousLog).value_or(std::vector<InstallLogEntry>{})
                          : std::vector<InstallLogEntry>{};
  // Cleared so that a second run on the same object does not log a plugin twice.
  pluginLines_.clear();
  // A failed header does not stop the installation; it makes complete false and makes every later
  // Log call fail.
  logCreated_ = Guarded([&] { return files_.WriteWholeFile(log_, InstallLogHeader(platform_.NowText())); });
  bool complete = logCreated_;
  // Without its program the installation would only register and configure
  // something that is not there.
  if (!Guarded([&] { return ExtractAll(ProgramFiles()); })) {
    // Only the log is put back; program files that ExtractAll had already written stay, and
    // without an earlier log the new header remains.
    if (previousLog) files_.WriteWholeFile(log_, *previousLog);
    report(Str::SetupExtractFailed);
    return outcome;
  }
  outcome.programInstalled = true;
  // Guarded sits on the left of "&&", so the step runs even when complete is already false.
  complete = Guarded([&] { return Log(kLogExe, TargetPath(ProgramFiles()[0], folders_)); }) && complete;
  // Failing language files are reported, but the installation goes on without them.
  if (!Guarded([&] { return ExtractAll(LanguageModules()); })) {
    report(Str::SetupLanguageFilesFailed);
    complete = false;
  }
  // The chain stops at its first false, so a failed plugin extraction also skips the uninstaller
  // and its log lines.
  complete = Guarded([&] {
               return Log(kLogLang, TargetPath(LanguageModules()[0], folders_)) &&
                      Log(kLogLang, TargetPath(LanguageModules()[1], folders_)) && ExtractPlugins() &&
                      ExtractUninstaller() && Log(kLogUninstall, TargetPath(UninstallerFile(), folders_)) &&
                      Log(kLogLog, log_);
             }) &&
             complete;
  complete = Guarded([&] { return ShortcutStep(report); }) && complete;
  complete = Guarded([&] { return Log(kLogRegistry, kLogUserKey); }) && complete;
  if (!Guarded([&] { return RegisterUninstall(); })) {
    report(Str::SetupRegisterFailed);
    complete = false;
  }
  // The plugin lines follow the uninstall key line and are logged only when that line was written.
  complete = Guarded([&] { return Log(kLogRegistry, kLogUninstallKey) && LogPlugins(); }) && complete;
  if (!Guarded([&] { return WriteDefaultSettings(); })) {
    report(Str::SetupSettingsFailed);
    complete = false;
  }
  outcome.complete = complete;
  return outcome;
}

bool Installation::Extract(const EmbeddedFile& file) {
  auto bytes = platform_.EmbeddedBytes(file.resource);
  return bytes && files_.WriteWholeFile(TargetPath(file, folders_), *bytes);
}

bool Installation::ExtractAll(std::span<const EmbeddedFile> embedded) {
  // Stops at the first failure, and files written before it stay on disk.
  for (const EmbeddedFile& file : embedded)
    if (!Extract(file)) return false;
  return true;
}

bool Installation::ExtractPlugins() {
  std::string folder = folders_.program + kPluginsFolder;
  if (!files_.DirectoryExists(folder) && !files_.MakeDirectory(folder)) return false;
  for (const EmbeddedFile& plugin : StandardPlugins()) {
    std::optional<std::string> bytes = platform_.EmbeddedBytes(PluginResource(plugin, choices_.language));
    // A missing carried plugin ends the step, and the plugins after it are not written.
    if (!bytes) return false;
    const std::string target = TargetPath(plugin, folders_);
    std::optional<std::string> existing = files_.ReadFile(target);
    // A missing file or identical text is written and logged with its hash; different text that
    // Unedited rejects is left on disk and logged as "Kept".
    if (existing && *existing != *bytes && !Unedited(plugin, *existing, RecordOfPlugin(previous_, target))) {
      pluginLines_.push_back({kLogKept, target});
      continue;
    }
    if (!files_.WriteWholeFile(target, *bytes)) return false;
    pluginLines_.push_back({kLogPlugin, PluginHashValue(target, ContentHash(*bytes))});
  }
  return true;
}

// Without a hash (an older installation's log, or one kept before) only a
// text this setup carries, in either language, is taken for unedited: an old
// plugin kept is a smaller loss than an edit overwritten.
bool Installation::Unedited(const EmbeddedFile& plugin, const std::string& text, const PluginRecord& record) {
  // A logged hash equal to the hash of the text on disk means the file is untouched since that
  // installation, so it may be replaced.
  if (record.kind == PluginRecord::Written) return ContentHash(text) == record.hash;
  for (SetupLanguage language : {SetupLanguage::English, SetupLanguage::Swedish})
    if (platform_.EmbeddedBytes(PluginResource(plugin, language)) == text) return true;
  return false;
}

bool Installation::LogPlugins() {
  for (const InstallLogEntry& line : pluginLines_)
    if (!Log(line.key, line.value)) return false;
  return true;
}

bool Installation::ExtractUninstaller() {
  return Extract(UninstallerFile());
}

bool Installation::Log(std::string_view key, std::string_view value) {
  // Every line fails once the header could not be written.
  return logCreated_ && files_.AppendToFile(log_, InstallLogLine(key, value));
}

std::string Installation::DesktopLink() {
  return platform_.DesktopFolder() + "\\" + kDesktopLinkName;
}

bool Installation::MakeShortcuts(const MenuShortcuts& names, const SaveShortcut& save) {
  std::string programs = platform_.ProgramsFolder();
  // Both folders are required, because the desktop link is made on every route.
  if (platform_.DesktopFolder().empty() || programs.empty()) return false;
  ShellLinkFields program;
  program.target = TargetPath(ProgramFiles()[0], folders_);
  // The program starts in its own folder, and the uninstaller below starts in the Windows folder.
  program.workingDirectory = folders_.program;
  ShellLinkFields uninstaller;
  uninstaller.target = TargetPath(UninstallerFile(), folders_);
  uninstaller.workingDirectory = folders_.windows;
  std::string menu = programs + "\\" + names.folder;
  // Desktop link, menu folder, program link, then uninstaller link; the first failure stops the
  // rest, and shortcuts already made stay.
  return save(DesktopLink(), program) && (files_.DirectoryExists(menu) || files_.MakeDirectory(menu)) &&
         save(menu + "\\" + names.program, program) && save(menu + "\\" + names.uninstaller, uninstaller);
}

bool Installation::CreateShortcuts() {
  return MakeShortcuts(kScriptMenu, [this](const std::string& link, const ShellLinkFields& fields) {
    // The script route passes only the target; the working directory in fields is not used.
    return platform_.ScriptShortcut(link, fields.target);
  });
}

bool Installation::CreateShortcutsFallback() {
  return MakeShortcuts(
      kLinkMenu, [this](const std::string& link, const ShellLinkFields& fields) { return links_.Save(link, fields); });
}

// Line 14 names the desktop shortcut whichever route made it, so that the
// uninstaller finds it.
bool Installation::ShortcutStep(const StepReport& report) {
  // When no shortcut is wanted, this logs an empty "Desktop=" value. When the script route works,
  // this logs the link. When the script route fails, or its log line fails, the fallback route
  // runs and the line is tried again; a false result with no shortcut wanted is not reported.
  bool made = !choices_.createShortcut || CreateShortcuts();
  if (made && Log(kLogDesktop, choices_.createShortcut ? DesktopLink() : "")) return true;
  if (!choices_.createShortcut) return false;
  if (CreateShortcutsFallback()) return Log(kLogDesktop, DesktopLink());
  report(Str::SetupShortcutsFailed);
  return false;
}

bool Installation::RegisterUninstall() {
  // Opening the parent key without create set decides the case: when it fails, nothing is
  // registered and the step still succeeds.
  if (!registry_.OpenKey(RootKey::LocalMachine, kUninstallParentKey, false)) return true;
  auto key = registry_.OpenKey(RootKey::LocalMachine, kUninstallKey, true);
  // The three values are written in order, and the first write that fails ends the step.
  return key && key->WriteString("DisplayName", "Neatrix!") &&
         key->WriteString("UninstallString", TargetPath(UninstallerFile(), folders_)) &&
         key->WriteString(kPathToNeatrix, folders_.program);
}

bool Installation::WriteDefaultSettings() {
  auto neatrix = registry_.OpenKey(RootKey::CurrentUser, kNeatrixKey, true);
  auto settings = registry_.OpenKey(RootKey::CurrentUser, kSettingsKey, true);
  // Both keys are opened with create set, and a failure of either one fails the step before any
  // default is written.
  return neatrix && settings && WriteMissingDefaults(*settings, LanguageSetting(choices_.language), platform_.Now());
}

std::string RegisteredFolder(Registry& registry) {
  auto key = registry.OpenKeyForReading(RootKey::LocalMachine, kUninstallKey);
  // A missing key or a missing value gives an empty string.
  return key ? key->ReadString(kPathToNeatrix).value_or("") : "";
}

bool IsUpdate(Registry& registry, std::string* folder) {
  std::string stored = RegisteredFolder(registry);
  if (folder) *folder = stored;
  // An empty registered folder counts as no earlier installation.
  return !stored.empty();
}

std::string ProposedFolder(Registry& registry) {
  auto key = registry.OpenKeyForReading(RootKey::LocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
  std::string programFiles = key ? key->ReadString("ProgramFilesDir").value_or("") : "";
  // For example, "C:\Program Files" gives "C:\Program Files\Neatrix\"; without ProgramFilesDir,
  // the result is empty rather than "\Neatrix\".
  return programFiles.empty() ? "" : programFiles + "\\Neatrix\\";
}

}  // namespace nx
