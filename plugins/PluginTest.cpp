/*
 * Dry run of the plugin editor: counts what a rule would delete or overwrite without changing
 * anything. TestPlugin first asks whether to go on when the name or description is empty, then
 * hands the rule to the counter for its kind. Each counter returns an Outcome: either a count,
 * which is shown with the delete or overwrite verb, or the text of the first problem, which ends
 * the test. Unlike the run, the counters stop at the first root, key or folder that cannot be used
 * rather than skipping it.
 */
#include "plugins/PluginTest.h"

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "plugins/PluginRules.h"
#include "plugins/TextInFileEdit.h"

namespace nx {
namespace {

// The count, or the failure text that ended the test.
struct Outcome {
  // What was counted before any failure; not shown when a failure is set.
  size_t count = 0;
  std::optional<std::string> failure;
};

// An empty field asks the user. Only the left "Yes" button (1) goes on; "No" or closing the box
// (0) stops the test.
bool Continues(SectionHost& host, const std::string& field, Str missing) {
  if (!field.empty()) return true;
  const std::string question = Text(missing) + "\r\n" + Text(Str::PluginContinueQuestion);
  return host.ShowMsg(Text(Str::PluginTestCaption), question, Text(Str::DialogYes), Text(Str::DialogNo), true,
                      true) == 1;
}

Outcome CountRegistry(PluginTools& tools, const PluginDefinition& plugin) {
  Outcome outcome;
  for (const PluginKey& entry : SplitPluginKeys(plugin.key)) {
    std::optional<RootKey> root = RootKeyFromName(entry.rootName);
    // Stops at the first entry with an unknown root, keeping the count so far.
    if (!root) return {outcome.count, FormatText(Text(Str::PluginNoRootKey), {entry.rootName})};
    if (NamesWholeRoot(entry)) return {outcome.count, FormatText(Text(Str::PluginWholeRootKey), {entry.rootName})};
    // Opened for reading only, so the test cannot change the key.
    auto key = tools.registry.OpenKeyForReading(*root, entry.path);
    if (!key) return {outcome.count, FormatText(Text(Str::PluginKeyNotOpened), {entry.path})};
    // The unnamed value is not counted, though the run may clear it when the values hold a ";".
    for (const RegistryValue& value : key->Values())
      if (!value.name.empty() && SelectsRegistryValue(value.name, plugin.values)) ++outcome.count;
  }
  return outcome;
}

Outcome CountFiles(SectionHost& host, PluginTools& tools, const PluginDefinition& plugin) {
  Outcome outcome;
  const std::vector<std::string> entries = SplitPluginValues(plugin.values);
  for (std::string folder : PluginFolders(tools.finder, tools.files, plugin.key, tools.folders)) {
    // A missing "\*" parent reaches here from PluginFolders and is reported as missing.
    if (!tools.files.DirectoryExists(folder))
      return {outcome.count, FormatText(Text(Str::PluginFolderMissing), {folder})};
    // The run would leave such a folder alone; the test says so.
    if (std::optional<GuardRefusal> refusal = tools.guard.CheckEmptying(folder, host.Settings().BackupDir))
      return {outcome.count, FormatText(Text(Str::LeftWhereItWas), {folder, RefusalText(*refusal)})};
    // A trailing "\" is added before the search pattern is appended.
    if (!folder.ends_with('\\')) folder += '\\';
    auto search = tools.finder.FindFirst(folder + "*.*", kAttrReadOnly | kAttrHidden | kAttrArchive);
    for (FindEntry file; search && search->Next(file);) {
      // "ALL" counts every file only in capitals, as SelectsFile does.
      if (plugin.values == "ALL") ++outcome.count;
      else
        for (const std::string& entry : entries) outcome.count += EqualsIgnoreCaseAscii(entry, file.name) ? 1 : 0;
    }
  }
  return outcome;
}

Outcome CountLines(SectionHost& host, PluginTools& tools, const WalkControl& control,
                   const PluginDefinition& plugin) {
  // Here the Key is the search pattern on each drive, whereas the run lists every file and
  // compares the names afterwards.
  std::vector<std::string> found;
  for (const std::string& letter : host.Settings().ScanDriveLetters)
    if (!letter.empty()) CollectFiles(tools.finder, letter + ":\\", plugin.key, found, control);
  // No matching file anywhere is a failure, not a count of zero.
  if (found.empty()) return {0, Text(Str::PluginFileNotFound)};
  // "ALL" in any case is refused for text-in-file rules.
  if (UpperAscii(plugin.values) == "ALL") return {0, Text(Str::PluginValuesAll)};
  std::vector<std::string> entries = SplitPluginValues(plugin.values);
  // Converted to ANSI as the run does, so the counts agree with it.
  for (std::string& entry : entries) entry = tools.codec.ToAnsi(entry);
  Outcome outcome;
  for (const std::string& path : found) {
    std::optional<std::string> text = tools.files.ReadFile(path);
    if (!text) throw PluginFileError(FormatText(Text(Str::PluginTargetUnreadable), {path}));
    // Lines as the run finds them, none in a file it leaves alone; without an
    // action nothing is rebuilt.
    outcome.count += EditTextInFile(*text, entries, {}).matched;
  }
  return outcome;
}

}  // namespace

void TestPlugin(SectionHost& host, PluginTools& tools, const WalkControl& control, const PluginTestInput& input) {
  const PluginDefinition& plugin = input.plugin;
  // The name is checked before the description; stopping at either ends the test with nothing
  // counted.
  if (!Continues(host, plugin.name, Str::PluginNoName) || !Continues(host, plugin.desc, Str::PluginNoDescription))
    return;
  Outcome outcome;
  switch (input.kind) {
    // No type chosen: the test ends without any notice.
    case PluginKind::None:
      return;
    case PluginKind::Registry:
      outcome = CountRegistry(tools, plugin);
      break;
    case PluginKind::Files:
      outcome = CountFiles(host, tools, plugin);
      break;
    case PluginKind::TextInFile:
      outcome = CountLines(host, tools, control, plugin);
      break;
  }
  // The failure text is followed by the line saying the test failed.
  if (outcome.failure) return host.ShowNotice(*outcome.failure + "\r\n" + Text(Str::PluginTestFailed));
  // The verb follows the action box, not the rule's kind.
  const std::string verb = Text(input.overwrite ? Str::PluginOverwritten : Str::PluginDeleted);
  host.ShowNotice(FormatText(Text(Str::PluginTestResult), {verb, std::to_string(outcome.count)}));
}

}  // namespace nx
