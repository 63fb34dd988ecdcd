/*
 * Carries out plugin definitions of three types. REG clears or deletes the selected values under
 * each named key. FILES removes matching files from each folder the Key lists, through the shared
 * sweep. TEXTINFILE cuts or deletes matching lines in every file on the scan drives whose name
 * equals the Key. One PluginRun serves one Clear: the drive file list is gathered at the first
 * text-in-file plugin and reused by later ones. Registry values are backed up first when backups
 * are on.
 */
#include "plugins/PluginRunner.h"

#include <algorithm>

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "plugins/PluginRules.h"
#include "plugins/TextInFileEdit.h"
#include "services/RegistryBackup.h"

namespace nx {
namespace {

std::string_view FileName(std::string_view path) {
  // rfind gives npos when there is no "\", and npos + 1 wraps to 0, so such a path is its own
  // name; "C:\a\b.txt" gives "b.txt".
  return path.substr(path.rfind('\\') + 1);
}

Str NotPlainTextReason(NotPlainText kind) {
  if (kind == NotPlainText::Utf16) return Str::PluginSkippedUtf16;
  if (kind == NotPlainText::Utf32) return Str::PluginSkippedUtf32;
  // Any kind other than the two UTF ones is reported as NUL bytes.
  return Str::PluginSkippedNulBytes;
}

// A value whose backup cannot be written is left as it is.
bool BackedUp(RegistryKey& key, const RegistryBackup& backup, RootKey root, std::string_view path,
              const std::string& name) {
  // With backups off every value counts as backed up and is changed.
  if (!backup.on) return true;
  const std::string file = NextBackupFileName(backup.files, backup.folder);
  // Each value gets its own backup file. An empty name means no file could be chosen, and the
  // value is then skipped like one whose backup failed.
  return !file.empty() && BackUpValues(key, backup, file, root, path, {name});
}

}  // namespace

std::vector<std::string> PluginFolders(FileFinder& finder, FileSystem& files, std::string_view key,
                                       const MacroFolders& folders) {
  std::vector<std::string> found;
  // Macros are expanded in the whole Key before it is split at ";;;".
  for (std::string& folder : SplitPluginList(ExpandPathMacros(key, folders))) {
    std::optional<std::string> parent = SubfoldersOf(folder);
    // An ordinary entry is kept even when it does not exist; callers check that themselves.
    if (!parent) found.push_back(std::move(folder));
    else if (!files.DirectoryExists(*parent)) found.push_back(*parent);
    else {
      // The parent is joined directly with "*" and with each subfolder name, so it keeps the "\"
      // it ends with.
      auto search = finder.FindFirst(*parent + "*", kAttrDirectory | kAttrHidden | kAttrReadOnly | kAttrArchive);
      // Reparse points are passed over so links are not followed, "." and ".." are dropped, and
      // each subfolder gets a trailing "\".
      for (FindEntry entry; search && search->Next(entry);)
        if ((entry.attributes & kAttrDirectory) && !(entry.attributes & kAttrReparsePoint) && entry.name != "." &&
            entry.name != "..")
          found.push_back(*parent + entry.name + "\\");
    }
  }
  return found;
}

// The log callback holds the host by reference, so the host must outlive the run.
PluginRun::PluginRun(SectionHost& host, PluginTools& tools, WalkControl control)
    : host_(host),
      tools_(tools),
      control_(std::move(control)),
      sweep_({tools.finder, tools.removal, tools.guard}, host.Settings(),
             [&host](const std::string& line) { host.WriteLog(line); }) {}

// The type is compared with case; any other type does nothing.
void PluginRun::Run(const PluginDefinition& plugin) {
  if (plugin.type == "REG") RunRegistry(plugin);
  if (plugin.type == "FILES") RunFiles(plugin);
  if (plugin.type == "TEXTINFILE") RunTextInFile(plugin);
}

void PluginRun::RunRegistry(const PluginDefinition& plugin) {
  // Any action other than "DEL" or "REW" leaves the registry untouched.
  if (plugin.action != "DEL" && plugin.action != "REW") return;
  const AppSettings& settings = host_.Settings();
  const RegistryBackup backup{tools_.files, tools_.codec, settings.Backup, settings.BackupDir};
  for (const PluginKey& entry : SplitPluginKeys(plugin.key)) {
    std::optional<RootKey> root = RootKeyFromName(entry.rootName);
    // An unknown root, a path naming the whole root, or a key that does not open is skipped
    // without a word; the dry run stops with a message instead.
    auto key = root && !NamesWholeRoot(entry) ? tools_.registry.OpenKey(*root, entry.path, false) : nullptr;
    if (!key) continue;
    // The unnamed value is among these and is changed whenever the selection takes it.
    for (const RegistryValue& value : key->Values()) {
      if (!SelectsRegistryValue(value.name, plugin.values) || !BackedUp(*key, backup, *root, entry.path, value.name))
        continue;
      // "REW" keeps the value but writes an empty string into it.
      if (plugin.action == "DEL") key->DeleteValue(value.name);
      else key->WriteString(value.name, "");
    }
  }
}

void PluginRun::RunFiles(const PluginDefinition& plugin) {
  // The entries are split once and shared by every folder's filter.
  const std::vector<std::string> entries = SplitPluginValues(plugin.values);
  for (const std::string& folder : PluginFolders(tools_.finder, tools_.files, plugin.key, tools_.folders)) {
    // Empty or missing folders, including the missing parent PluginFolders passes on, are skipped
    // here.
    if (folder.empty() || !tools_.files.DirectoryExists(folder)) continue;
    // The guard keeps the sweep out of the Windows folder, drive roots and the like.
    sweep_.RemoveFilesIn(folder, kAttrReadOnly | kAttrHidden | kAttrArchive,
                         [&](const std::string&, const FindEntry& file) {
                           // Runs once per file considered, so the window repaints and Stop can be
                           // pressed during a long sweep.
                           host_.ProcessMessages();
                           return SelectsFile(file.name, plugin.values, entries);
                         });
  }
}

void PluginRun::RunTextInFile(const PluginDefinition& plugin) {
  // The Key is one file name; a list of them names no file.
  if (plugin.key.find(";;;") != std::string::npos) return;
  // Every file on every scan drive is gathered once with "*.*". Each plugin then filters the list
  // by name, so later plugins see the files as they were at the first one.
  if (!driveFiles_) {
    driveFiles_.emplace();
    for (const std::string& letter : host_.Settings().ScanDriveLetters)
      if (!letter.empty()) CollectFiles(tools_.finder, letter + ":\\", "*.*", *driveFiles_, control_);
  }
  // The lines are the files' own bytes; the entries come from the plugin file.
  std::vector<std::string> entries = SplitPluginValues(plugin.values);
  // The entries are converted to ANSI so they compare with the files' raw bytes.
  for (std::string& entry : entries) entry = tools_.codec.ToAnsi(entry);
  std::string leftAlone;
  // Shows at most one notice per plugin, headed by its name, with one line per file left alone;
  // nothing when none was.
  auto tell = [&] {
    if (!leftAlone.empty()) host_.ShowNotice(FormatText(Text(Str::PluginFilesLeftAlone), {plugin.name}) + leftAlone);
  };
  try {
    for (const std::string& path : *driveFiles_) {
      // Only the file name is compared, ignoring ASCII case, with the whole Key.
      if (!EqualsIgnoreCaseAscii(FileName(path), plugin.key)) continue;
      if (std::optional<Str> why = RewriteTextFile(path, entries, plugin.action))
        leftAlone.append("\r\n").append(FormatText(Text(*why), {path}));
    }
  } catch (const PluginFileError&) {
    // The files passed over so far are told before the error that ends the run.
    tell();
    // The error still ends the run after the notice.
    throw;
  }
  tell();
}

std::optional<Str> PluginRun::RewriteTextFile(const std::string& path, const std::vector<std::string>& entries,
                                              std::string_view action) {
  // The order is read, edit, then the read-only check. An unchanged read-only file is therefore
  // never reported, while an unreadable file stops the run even if it needs no change.
  std::optional<std::string> bytes = tools_.files.ReadFile(path);
  if (!bytes) throw PluginFileError(FormatText(Text(Str::PluginTargetUnreadable), {path}));
  TextInFileEdit edit = EditTextInFile(*bytes, entries, action);
  // Files that are not plain text are reported and never written.
  if (edit.skipped) return NotPlainTextReason(*edit.skipped);
  // No new text means no line needed changing.
  if (!edit.text) return std::nullopt;
  // Read-only is the owner's word that the file stays as it is.
  std::optional<std::uint32_t> attributes = tools_.removal.Attributes(path);
  if (attributes && (*attributes & kAttrReadOnly)) return Str::PluginSkippedReadOnly;
  // The new text is complete on disk before it replaces the old in one step.
  if (!tools_.files.WriteWholeFile(path, *edit.text))
    throw PluginFileError(FormatText(Text(Str::PluginTargetNotReplaced), {path}));
  // Written in full; nothing to report.
  return std::nullopt;
}

}  // namespace nx
