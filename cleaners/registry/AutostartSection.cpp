/*
 * Lists, deletes and edits autostart entries. A scan fills the host's parallel result lists with
 * live Run values, then shortcuts in each Startup folder, then deactivated values from the holding
 * keys. Each entry carries an icon marking it live or deactivated. Delete and change pick, by the
 * kind column, a registry source or a Startup folder. Activation and deactivation go to the
 * functions that move values between the keys.
 */
#include "cleaners/registry/AutostartSection.h"

#include <algorithm>

#include "cleaners/registry/AutostartActivation.h"
#include "cleaners/registry/AutostartSources.h"
#include "core/Texts.h"
#include "sections/Sections.h"
#include "services/RegistryBackup.h"
#include "services/RegistryFunctions.h"
#include "services/ShellLink.h"
#include "services/Sweep.h"

namespace nx {
namespace {

// The five lists grow together, so index i in each belongs to the same entry; the icon is stored
// as text and every entry starts unchecked.
void AddEntry(AutostartResults& as, std::string name, Str kind, std::string value, int icon) {
  as.names.push_back(std::move(name));
  as.types.push_back(Text(kind));
  as.values.push_back(std::move(value));
  as.icons.push_back(std::to_string(icon));
  as.checks.push_back("0");
}

// Windows starts only text values; any other type is no entry.
void AddValues(Registry& registry, RootKey root, std::string_view key, Str kind, int icon, AutostartResults& as) {
  auto opened = registry.OpenKeyForReading(root, key);
  if (!opened) return;
  for (RegistryValue& value : opened->Values())
    if (value.type == ValueType::Text || value.type == ValueType::ExpandableText)
      AddEntry(as, std::move(value.name), kind, std::move(value.text), icon);
}

// The Startup folder without its trailing "\"; nullopt when it is not named
// or not there.
std::optional<std::string> StartupFolder(AutostartTools& tools, const StartupFolderSource& source) {
  auto key = tools.registry.registry.OpenKeyForReading(source.root, kShellFoldersKey);
  // The value is checked before it is read, so a folder that is not named gives nullopt.
  if (!key || !key->ValueExists(source.value)) return std::nullopt;
  std::optional<std::string> folder = key->ReadString(source.value);
  if (!folder || folder->empty() || !tools.registry.files.DirectoryExists(*folder)) return std::nullopt;
  return folder;
}

void AddStartMenu(SectionHost& host, AutostartTools& tools, const StartupFolderSource& source,
                  AutostartResults& as) {
  std::optional<std::string> folder = StartupFolder(tools, source);
  if (!folder) return;
  SearchActions actions{.onFile = [&](const FileRecord& file) {
    // The file name after the last "\" loses its last four characters: "Tool.lnk" gives "Tool". A
    // name of four characters or fewer becomes empty.
    std::string name = file.path.substr(file.path.rfind('\\') + 1);
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    AddEntry(as, std::move(name), source.kind, GetShortcutTarget(tools.links, file.path), kAutostartLive);
  }};
  // The stored folder has no trailing "\", so one is added for the walk.
  SearchFolderTree(tools.file.finder, *folder + "\\", skStartMenuShortcuts, actions, HostWalkControl(host));
}

// True when the row leaves the list. A shortcut is looked for directly in its
// Startup folder, and goes only while it still points where the row says.
bool DeleteShortcut(SectionHost& host, AutostartTools& tools, const StartupFolderSource& source,
                    const ResultRow& row) {
  std::optional<std::string> folder = StartupFolder(tools, source);
  if (!folder) return false;
  // The path is rebuilt from the caption plus ".lnk", the ending the scan cut off.
  const std::string file = *folder + "\\" + row.caption + ".lnk";
  if (!tools.registry.files.FileExists(file) || GetShortcutTarget(tools.links, file) != ColumnText(row, 2))
    return false;
  const AppSettings& settings = host.Settings();
  // With Backup set the shortcut goes to the Recycle Bin, otherwise it is deleted; the log line
  // picks the matching success or failure text.
  bool removed = settings.Backup ? tools.file.removal.MoveToRecycleBin(file) : tools.file.removal.RemoveFile(file);
  Str line = settings.Backup ? (removed ? Str::LogRecycled : Str::LogRecycleFailed)
                             : (removed ? Str::LogDeleted : Str::LogDeleteFailed);
  if (settings.LoggDeleted) host.WriteLog(FormatText(Text(line), {file}));
  return removed;
}

// A deactivated entry lives in its holding key, so that is where it goes
// from. True when the value is gone.
bool DeleteValue(AutostartTools& tools, const RegistryBackup& backup, const AutostartSource& source,
                 const ResultRow& row) {
  // Any icon other than kAutostartDeactivated counts as live.
  const bool live = row.icon != kAutostartDeactivated;
  const RootKey root = live ? source.root : RootKey::CurrentUser;
  const std::string_view key = live ? source.liveKey : source.holdingKey;
  Registry& registry = tools.registry.registry;
  // A value already gone also counts as deleted, so its row leaves the list.
  return DeleteAutostartValue(registry, backup, root, key, row.caption, DataIs(ColumnText(row, 2))) ||
         !ValueExists(registry, root, key, ValueNameFrom(row.caption));
}

}  // namespace

void AutostartScan(SectionHost& host, AutostartTools& tools) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounAutostartEntries);
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  // Cleared so that a stop from an earlier run does not end this scan's folder walks.
  host.SetStopFlag(false);
  AutostartResults& as = host.Results().as;
  as = {};
  Registry& registry = tools.registry.registry;
  // The order gives live values first, then Startup folder shortcuts, then deactivated values.
  for (const AutostartSource& source : kAutostartSources)
    AddValues(registry, source.root, source.liveKey, source.kind, kAutostartLive, as);
  for (const StartupFolderSource& folder : kStartupFolders) AddStartMenu(host, tools, folder, as);
  for (const AutostartSource& source : kAutostartSources)
    AddValues(registry, RootKey::CurrentUser, source.holdingKey, source.kind, kAutostartDeactivated, as);
  FinishRegistryScan(host, SectionCode::AS, noun, as.names.size());
}

void AutostartDelete(SectionHost& host, AutostartTools& tools) {
  const ResultRows rows = host.Rows();
  // With nothing checked, nothing is asked.
  if (std::none_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; })) return;
  if (!AskDeleteItems(host)) return;
  const AppSettings& settings = host.Settings();
  if (settings.LoggDeleted) host.WriteLog(FormatText(Text(Str::DeletingStarted), {Text(Str::NounAutostartEntries)}));
  host.SetStopEnabled(false);
  const RegistryBackup backup{tools.registry.files, tools.registry.codec, settings.Backup, settings.BackupDir};
  std::vector<size_t> removed;
  std::vector<std::string> left;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].checked) continue;
    // The kind column decides between a registry source and a Startup folder. Only registry values
    // that stay are noted; a shortcut that stays just keeps its row.
    if (std::optional<AutostartSource> source = SourceOfKind(ColumnText(rows[i], 1))) {
      if (DeleteValue(tools, backup, *source, rows[i])) {
        removed.push_back(i);
      } else {
        NoteLeft(left, rows[i].caption + " (" + ColumnText(rows[i], 1) + ")", Text(Str::RegistryNotChanged), settings,
                 [&host](const std::string& line) { host.WriteLog(line); });
      }
    } else if (std::optional<StartupFolderSource> folder = StartupFolderOfKind(ColumnText(rows[i], 1));
               folder && DeleteShortcut(host, tools, *folder, rows[i])) {
      removed.push_back(i);
    }
    // Messages are handled after each checked row.
    host.ProcessMessages();
  }
  // The removed indexes are ascending, in row order.
  RemoveRows(SectionCode::AS, removed, host.Results());
  host.ShowSection(SectionCode::AS);
  host.ShowSummary(Traits(SectionCode::AS).summaryKind);
  if (!left.empty()) host.ShowNotice(LeftItemsText(left));
}

void AutostartChange(SectionHost& host, AutostartTools& tools) {
  auto allowed = [&host](const ResultRow& row) {
    // Rows whose kind is neither a source nor a Startup folder are refused without a notice.
    if (!SourceOfKind(ColumnText(row, 1))) {
      if (StartupFolderOfKind(ColumnText(row, 1))) host.ShowNotice(Text(Str::CannotChangeValue));
      return false;
    }
    if (row.icon == kAutostartDeactivated) {
      host.ShowNotice(Text(Str::DeactivatedCannotChange));
      return false;
    }
    return true;
  };
  auto write = [&host, &tools](const ResultRow& row, const std::string& commandLine) {
    AutostartSource source = *SourceOfKind(ColumnText(row, 1));
    Registry& registry = tools.registry.registry;
    // A missing Run key gives an error notice and leaves the row unchanged.
    if (!KeyExists(registry, source.root, source.liveKey)) {
      host.ShowNotice(Text(Str::RegistryAccessError));
      return false;
    }
    return WriteTextValue(registry, source.root, source.liveKey, row.caption, commandLine, false, true);
  };
  // Column 2 is the command line; write and allowed decide whether a new text reaches the
  // registry.
  host.ChangeSelectedText(SectionCode::AS, 2, write, allowed);
}

SectionOperations AutostartOperations(AutostartTools& tools) {
  SectionOperations operations;
  // Delete and Scan are the third and fourth buttons; change, activate and deactivate work on the
  // selected row, and the tools must outlive the section.
  operations.actions[2] = [&tools](SectionHost& host) { AutostartDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { AutostartScan(host, tools); };
  operations.change = [&tools](SectionHost& host) { AutostartChange(host, tools); };
  operations.activate = [&tools](SectionHost& host) { AutostartActivate(host, tools.registry.registry); };
  operations.deactivate = [&tools](SectionHost& host) { AutostartDeactivate(host, tools.registry.registry); };
  return operations;
}

}  // namespace nx
