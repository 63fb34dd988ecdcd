#include "plugins/PluginRunner.h"

#include <algorithm>

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "plugins/PluginRules.h"
#include "services/RegistryBackup.h"

namespace nx {
namespace {

std::string_view FileName(std::string_view path) {
  return path.substr(path.rfind('\\') + 1);
}

// A value whose backup cannot be written is left as it is.
bool BackedUp(RegistryKey& key, const RegistryBackup& backup, RootKey root, std::string_view path,
              const std::string& name) {
  if (!backup.on) return true;
  std::optional<std::string> data = key.ReadString(name);
  return data && ExportValueBackup(backup.files, backup.codec, NextBackupFileName(backup.files, backup.folder),
                                   RootKeyName(root), path, name, *data);
}

}  // namespace

PluginRun::PluginRun(SectionHost& host, PluginTools& tools, WalkControl control)
    : host_(host),
      tools_(tools),
      control_(std::move(control)),
      sweep_({tools.finder, tools.removal, tools.guard}, host.Settings(),
             [&host](const std::string& line) { host.WriteLog(line); }) {}

void PluginRun::Run(const PluginDefinition& plugin) {
  if (plugin.type == "REG") RunRegistry(plugin);
  if (plugin.type == "FILES") RunFiles(plugin);
  if (plugin.type == "TEXTINFILE") RunTextInFile(plugin);
}

void PluginRun::RunRegistry(const PluginDefinition& plugin) {
  if (plugin.action != "DEL" && plugin.action != "REW") return;
  const AppSettings& settings = host_.Settings();
  const RegistryBackup backup{tools_.files, tools_.codec, settings.Backup, settings.BackupDir};
  for (const PluginKey& entry : SplitPluginKeys(plugin.key)) {
    std::optional<RootKey> root = RootKeyFromName(entry.rootName);
    auto key = root ? tools_.registry.OpenKey(*root, entry.path, false) : nullptr;
    if (!key) continue;
    for (const RegistryValue& value : key->Values()) {
      if (!SelectsRegistryValue(value.name, plugin.values) || !BackedUp(*key, backup, *root, entry.path, value.name))
        continue;
      if (plugin.action == "DEL") key->DeleteValue(value.name);
      else key->WriteString(value.name, "");
    }
  }
}

void PluginRun::RunFiles(const PluginDefinition& plugin) {
  const std::vector<std::string> entries = SplitPluginValues(plugin.values);
  for (const std::string& folder :
       SplitPluginList(ExpandPathMacros(plugin.key, tools_.windowsDir, tools_.systemDir))) {
    if (folder.empty() || !tools_.files.DirectoryExists(folder)) continue;
    // The guard keeps the sweep out of the Windows folder, drive roots and the like.
    sweep_.RemoveFilesIn(folder, kAttrReadOnly | kAttrHidden | kAttrArchive,
                         [&](const std::string&, const FindEntry& file) {
                           host_.ProcessMessages();
                           return SelectsFile(file.name, plugin.values, entries);
                         });
  }
}

void PluginRun::RunTextInFile(const PluginDefinition& plugin) {
  // The Key is one file name; a list of them names no file.
  if (plugin.key.find(";;;") != std::string::npos) return;
  if (!driveFiles_) {
    driveFiles_.emplace();
    for (const std::string& letter : host_.Settings().ScanDriveLetters)
      if (!letter.empty()) CollectFiles(tools_.finder, letter + ":\\", "*.*", *driveFiles_, control_);
  }
  for (const std::string& path : *driveFiles_)
    if (EqualsIgnoreCaseAscii(FileName(path), plugin.key)) RewriteTextFile(path, plugin);
}

void PluginRun::RewriteTextFile(const std::string& path, const PluginDefinition& plugin) {
  std::optional<std::string> text = tools_.files.ReadFile(path);
  if (!text) throw PluginFileError(FormatText(Text(Str::PluginTargetUnreadable), {path}));
  // The lines are the file's own bytes; the entries come from the plugin file.
  std::vector<std::string> entries = SplitPluginValues(plugin.values);
  for (std::string& entry : entries) entry = tools_.codec.ToAnsi(entry);
  std::string out;
  out.reserve(text->size() + 2);
  for (std::string_view line : TextFileLines(*text)) {
    std::optional<size_t> match = MatchingEntry(line, entries);
    if (match && plugin.action == "REW") line = entries[*match];
    if (match && plugin.action == "DEL") line = {};
    out.append(line).append("\r\n");
  }
  // The new text is complete on disk before it replaces the old in one step.
  if (!tools_.files.WriteWholeFile(path, out))
    throw PluginFileError(FormatText(Text(Str::PluginTargetNotReplaced), {path}));
}

}  // namespace nx
