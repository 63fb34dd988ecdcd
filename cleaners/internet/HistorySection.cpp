/*
 * Builds the History table once from plugin definitions, two built-in rows and a row for each
 * known browser with a profile, kept as six parallel lists in the results. Clear walks the checked
 * rows in table order, runs each row's definition through one PluginRun, then does the built-in
 * work its caption selects: typed addresses and URL history, the Recent folder's files, or a
 * browser's history databases. Items left behind are counted per row for the log and shown
 * together in one notice at the end.
 */
#include "cleaners/internet/HistorySection.h"

#include <algorithm>
#include <stdexcept>

#include "cleaners/FileSectionTools.h"
#include "cleaners/internet/BrowserHistory.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/RegistryBackup.h"
#include "services/RegistryFunctions.h"
#include "services/Sweep.h"

namespace nx {
namespace {

constexpr std::string_view kTypedUrlsKey = "\\SOFTWARE\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr std::string_view kShellFoldersKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

void AddEntry(HistoryResults& table, const PluginDefinition& plugin) {
  table.names.push_back(plugin.name);
  table.descriptions.push_back(plugin.desc);
  table.keys.push_back(plugin.key);
  table.values.push_back(plugin.values);
  table.actions.push_back(plugin.action);
  table.types.push_back(plugin.type);
}

// Reads index i from all six lists, so AddEntry must keep pushing to every one of them.
PluginDefinition Entry(const HistoryResults& table, size_t i) {
  return {table.names[i], table.descriptions[i], table.keys[i], table.values[i], table.actions[i], table.types[i]};
}

void ShowDeleting(SectionHost& host, Str noun) {
  host.SetStatus(0, FormatText(Text(Str::DeletingNounPleaseWait), {FormatText(Text(Str::NounHistory), {Text(noun)})}));
}

std::string BrowserHistoryName(const Browser& browser) {
  return FormatText(Text(Str::HistoryBrowser), {Text(browser.name)});
}

// Every profile of the browser, each database in a transaction of its own.
void ClearHistoryOf(SectionHost& host, HistorySectionTools& tools, const Browser& browser,
                    std::vector<std::string>& left) {
  FileSystem& files = tools.plugins.files;
  const AppSettings& settings = host.Settings();
  host.SetStatus(
      0, FormatText(Text(Str::DeletingNounPleaseWait), {FormatText(Text(Str::NounHistory), {Text(browser.name)})}));
  // Profiles are looked up afresh on each call; a profile of another browser or without a history
  // database is passed over.
  for (const BrowserProfile& profile : FindBrowserProfiles(files, tools.folders)) {
    if (profile.browser != &browser) continue;
    const std::optional<std::string> database = HistoryDatabase(files, profile);
    if (!database) continue;
    host.SetStatus(1, profile.label);
    host.ProcessMessages();
    const BrowserChange change{
        *database, profile.label, settings.Backup ? settings.BackupDir : std::string(), {}, true};
    const BrowserDataResult result = ClearBrowserHistory(files, change, browser.family);
    // Any result but Changed leaves the database listed with its reason and logged.
    if (result != BrowserDataResult::Changed)
      NoteLeft(left, *database, BrowserDataProblem(result, browser), settings,
               [&host](const std::string& line) { host.WriteLog(line); });
  }
}

}  // namespace

void BuildHistoryTable(SectionHost& host, HistorySectionTools& tools) {
  // A table built before is kept; nothing is read again while the names list holds anything.
  if (!host.Results().hi.names.empty()) return;
  HistoryResults table;
  for (const PluginFileEntry& entry : ReadPluginFolder(tools.plugins.finder, tools.plugins.files, tools.plugins.codec,
                                                       tools.pluginFolder, host.StopFlag()))
    AddEntry(table, entry.plugin);
  // The built-in rows run no rule of their own.
  AddEntry(table, {Text(Str::HistoryInternetExplorer), Text(Str::HistoryInternetExplorerDesc), "", "", "", ""});
  AddEntry(table, {Text(Str::HistoryRecentDocuments), Text(Str::HistoryRecentDocumentsDesc), "", "", "", ""});
  const std::vector<BrowserProfile> profiles = FindBrowserProfiles(tools.plugins.files, tools.folders);
  // Profiles are matched to browsers by address, so a profile's browser must point into what
  // KnownBrowsers returns for it to get a row.
  for (const Browser& browser : KnownBrowsers())
    if (std::any_of(profiles.begin(), profiles.end(), [&](const BrowserProfile& p) { return p.browser == &browser; }))
      AddEntry(table, {BrowserHistoryName(browser), FormatText(Text(Str::HistoryBrowserDesc), {Text(browser.name)}), "",
                       "", "", ""});
  host.Results().hi = std::move(table);
}

void RunPlugins(SectionHost& host, HistorySectionTools& tools) {
  PluginRun run(host, tools.plugins, HostWalkControl(host));
  const AppSettings& settings = host.Settings();
  const RegistryBackup backup{tools.plugins.files, tools.plugins.codec, settings.Backup, settings.BackupDir};
  std::vector<std::string> left;  // what the sweep keeps, then what stayed in the registry
  const ResultRows rows = host.Rows();
  // Rows and table share indexes; the loop stops at the shorter of the two.
  const HistoryResults table = host.Results().hi;
  for (size_t i = 0; i < rows.size() && i < table.names.size(); ++i) {
    if (!rows[i].checked) continue;
    const std::string& caption = rows[i].caption;
    // Counts both left lists before the row so its own failures can be told apart: 3 before and 5
    // after logs 2 that could not be removed.
    const size_t leftBefore = run.Removals().Left().size() + left.size();
    host.SetStatus(0, caption);
    host.ProcessMessages();
    run.Run(Entry(table, i));
    // Built-in rows are recognized by their caption text in the language in use.
    if (caption == Text(Str::HistoryInternetExplorer)) {
      ShowDeleting(host, Str::NounInternetExplorer);
      // Failure puts the TypedURLs key under the current-user root on the left list.
      if (!ClearTypedAddresses(tools.plugins.registry, backup, tools.urlHistory)) {
        NoteLeft(left, RootKeyName(RootKey::CurrentUser) + std::string(kTypedUrlsKey), Text(Str::RegistryNotChanged),
                 settings, [&host](const std::string& line) { host.WriteLog(line); });
      }
    } else if (caption == Text(Str::HistoryRecentDocuments)) {
      ShowDeleting(host, Str::NounRecentDocuments);
      const std::string recent = GetRecentFolder(tools.plugins.registry, tools.plugins.files);
      if (!recent.empty()) run.Removals().RemoveFilesIn(recent, kAttrReadOnly | kAttrHidden | kAttrArchive);
    } else {
      for (const Browser& browser : KnownBrowsers())
        if (caption == BrowserHistoryName(browser)) ClearHistoryOf(host, tools, browser, left);
    }
    const std::string noun = FormatText(Text(Str::NounHistory), {caption});
    const size_t leftNow = run.Removals().Left().size() + left.size();
    if (settings.LoggDeleted)
      host.WriteLog(leftNow == leftBefore
                        ? FormatText(Text(Str::DeletedSuccessfully), {noun})
                        : std::to_string(leftNow - leftBefore) + FormatText(Text(Str::CouldNotBeRemoved), {noun}));
    host.ProcessMessages();
  }
  host.SetStatus(0, "");
  host.SetStatus(1, "");
  // The sweep's items are listed ahead of the registry and browser ones.
  left.insert(left.begin(), run.Removals().Left().begin(), run.Removals().Left().end());
  if (!left.empty()) host.ShowNotice(LeftItemsText(left));
}

bool ClearTypedAddresses(Registry& registry, const RegistryBackup& backup, UrlHistory& urlHistory) {
  bool cleared = true;
  // No key means nothing to clear and cleared stays true; the URL history is cleared either way.
  if (auto key = registry.OpenKeyForWriting(RootKey::CurrentUser, kTypedUrlsKey)) {
    std::vector<std::string> names;
    // Names are gathered before any value is deleted, so the deletions do not change the list
    // being read.
    for (const RegistryValue& value : key->Values()) names.push_back(value.name);
    // All of them in one file, or none of them goes.
    auto backedUp = [&] {
      // An empty file name means no backup file could be named, which counts as a failed backup.
      const std::string file = NextBackupFileName(backup.files, backup.folder);
      return !file.empty() && BackUpValues(*key, backup, file, RootKey::CurrentUser, kTypedUrlsKey, names);
    };
    // Values go only when backups are off, there are none, or all were backed up into one file;
    // otherwise nothing is removed.
    if (!backup.on || names.empty() || backedUp()) {
      for (const std::string& name : names) key->DeleteValue(name);
      // True only if the key holds no values after the deletions.
      cleared = key->Values().empty();
    } else {
      cleared = false;
    }
  }
  // Thrown after the registry work, so the addresses may already be gone.
  if (!urlHistory.Clear()) throw std::runtime_error(Text(Str::UrlHistoryUnavailable));
  return cleared;
}

std::string GetRecentFolder(Registry& registry, FileSystem& files) {
  if (!ValueExists(registry, RootKey::CurrentUser, kShellFoldersKey, "Recent")) return {};
  const RegistryData data = ReadValue(registry, RootKey::CurrentUser, kShellFoldersKey, "Recent");
  const std::string* folder = std::get_if<std::string>(&data);
  // An empty or relative value would name the current folder of the moment.
  if (!folder || !PlainPath(*folder) || !files.DirectoryExists(*folder)) return {};
  return WithTrailingBackslash(*folder);
}

SectionOperations HistoryOperations(HistorySectionTools& tools) {
  SectionOperations operations;
  operations.enter = [&tools](SectionHost& host) { BuildHistoryTable(host, tools); };
  operations.actions[2] = [&tools](SectionHost& host) { RunPlugins(host, tools); };
  operations.fullScanClean = operations.actions[2];
  return operations;
}

}  // namespace nx
