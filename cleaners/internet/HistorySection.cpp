#include "cleaners/internet/HistorySection.h"

#include <stdexcept>

#include "cleaners/FileSectionTools.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/RegistryFunctions.h"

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

PluginDefinition Entry(const HistoryResults& table, size_t i) {
  return {table.names[i], table.descriptions[i], table.keys[i], table.values[i], table.actions[i], table.types[i]};
}

void ShowDeleting(SectionHost& host, Str noun) {
  host.SetStatus(0, FormatText(Text(Str::DeletingNounPleaseWait), {Text(noun) + " " + Text(Str::NounHistory)}));
}

}  // namespace

void BuildHistoryTable(SectionHost& host, HistorySectionTools& tools) {
  if (!host.Results().hi.names.empty()) return;
  HistoryResults table;
  for (const PluginFileEntry& entry : ReadPluginFolder(tools.plugins.finder, tools.plugins.files, tools.plugins.codec,
                                                       tools.pluginFolder, host.StopFlag()))
    AddEntry(table, entry.plugin);
  // The built-in rows run no rule of their own.
  AddEntry(table, {Text(Str::HistoryInternetExplorer), Text(Str::HistoryInternetExplorerDesc), "", "", "", ""});
  AddEntry(table, {Text(Str::HistoryRecentDocuments), Text(Str::HistoryRecentDocumentsDesc), "", "", "", ""});
  host.Results().hi = std::move(table);
}

void RunPlugins(SectionHost& host, HistorySectionTools& tools) {
  PluginRun run(host, tools.plugins, HostWalkControl(host));
  const ResultRows rows = host.Rows();
  const HistoryResults table = host.Results().hi;
  for (size_t i = 0; i < rows.size() && i < table.names.size(); ++i) {
    if (!rows[i].checked) continue;
    const std::string& caption = rows[i].caption;
    const size_t leftBefore = run.Removals().Left().size();
    host.SetStatus(0, caption);
    host.ProcessMessages();
    run.Run(Entry(table, i));
    if (caption == Text(Str::HistoryInternetExplorer)) {
      ShowDeleting(host, Str::NounInternetExplorer);
      ClearTypedAddresses(tools.plugins.registry, tools.urlHistory);
    } else if (caption == Text(Str::HistoryRecentDocuments)) {
      ShowDeleting(host, Str::NounRecentDocuments);
      const std::string recent = GetRecentFolder(tools.plugins.registry, tools.plugins.files);
      if (!recent.empty()) run.Removals().RemoveFilesIn(recent, kAttrReadOnly | kAttrHidden | kAttrArchive);
    }
    const std::string noun = caption + " " + Text(Str::NounHistory);
    if (host.Settings().LoggDeleted)
      host.WriteLog(run.Removals().Left().size() == leftBefore
                        ? FormatText(Text(Str::DeletedSuccessfully), {noun})
                        : std::to_string(run.Removals().Left().size() - leftBefore) +
                              FormatText(Text(Str::CouldNotBeRemoved), {noun}));
    host.ProcessMessages();
  }
  host.SetStatus(0, "");
  host.SetStatus(1, "");
  if (!run.Removals().Left().empty()) host.ShowNotice(LeftItemsText(run.Removals().Left()));
}

void ClearTypedAddresses(Registry& registry, UrlHistory& urlHistory) {
  if (auto key = registry.OpenKey(RootKey::CurrentUser, kTypedUrlsKey, false))
    for (const RegistryValue& value : key->Values()) key->DeleteValue(value.name);
  if (!urlHistory.Clear()) throw std::runtime_error(Text(Str::UrlHistoryUnavailable));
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
