#include "cleaners/registry/UnusedEntrySection.h"

#include <algorithm>
#include <exception>

#include "cleaners/FileSectionTools.h"
#include "cleaners/RegistryWalker.h"
#include "core/Texts.h"
#include "sections/Sections.h"
#include "services/RegistryBackup.h"
#include "services/RegistryFunctions.h"

namespace nx {
namespace {

constexpr RootKey kScannedRoots[] = {RootKey::ClassesRoot, RootKey::CurrentUser, RootKey::LocalMachine, RootKey::Users,
                                     RootKey::CurrentConfig};

struct FindingKey {
  std::optional<RootKey> root;
  std::string_view path;
};

// A finding's location: the root's name up to the first "\", the key path
// from there.
FindingKey KeyOf(const ResultRow& row) {
  std::string_view location = ColumnText(row, 2);
  size_t slash = std::min(location.find('\\'), location.size());
  return {RootKeyFromName(location.substr(0, slash)), location.substr(slash)};
}

enum class Outcome { Cleared, Changed, Failed };

// Only while the value still names the path the scan listed: the same value
// is listed again under HKEY_USERS, and its second row must neither empty it
// twice nor back up the emptied data over the first backup. Such a value is
// no finding any more; one that still is but could not be emptied failed.
Outcome ClearFinding(RegistrySectionTools& tools, const RegistryBackup& backup, const ResultRow& row) {
  FindingKey key = KeyOf(row);
  const std::string& path = row.caption;
  auto stillFound = [&path](const StoredValue& value) {
    return (value.type == kRegText || value.type == kRegExpandableText) && UnusedEntryPath(value.text) == path;
  };
  // The walk never lists one, but a list may outlive the rule.
  if (IsSystemRegistryPlace(ColumnText(row, 2))) return Outcome::Failed;
  RootKey root = key.root.value_or(RootKey::CurrentConfig);
  if (ClearUnusedValue(tools.registry, backup, root, key.path, ColumnText(row, 1), stillFound))
    return Outcome::Cleared;
  auto read = tools.registry.OpenKey(root, key.path, false);
  std::optional<StoredValue> data = read ? read->ReadStored(ValueNameFrom(ColumnText(row, 1))) : std::nullopt;
  return data && stillFound(*data) ? Outcome::Failed : Outcome::Changed;
}

}  // namespace

void UnusedEntryScan(SectionHost& host, RegistrySectionTools& tools) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounUnusedEntries);
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  host.SetStopFlag(false);
  UnusedEntryResults& found = host.Results().ue;
  found = {};
  const RegistryWalk walk{.registry = tools.registry,
                          .control = HostWalkControl(host),
                          .drives = &settings.ScanDriveLetters,
                          .files = &tools.files,
                          .unused = &found};
  for (size_t i = 0; i < std::size(kScannedRoots); ++i) {
    host.SetStatus(0, FormatText(Text(Str::ScanningRoot), {RootKeyName(kScannedRoots[i]), std::to_string(i + 1)}));
    try {
      WalkRegistry(walk, "\\", kScannedRoots[i], wmUnused);
    } catch (const std::exception&) {
      // ends this root's walk only
    }
  }
  FinishRegistryScan(host, SectionCode::UE, noun, found.paths.size());
}

void UnusedEntryDelete(SectionHost& host, RegistrySectionTools& tools) {
  const ResultRows rows = host.Rows();
  if (rows.empty()) return;
  if (std::none_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; })) {
    host.ShowNotice(Text(Str::NothingSelected));
    return;
  }
  if (!AskDeleteItems(host)) return;
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounUnusedEntries);
  if (settings.LoggDeleted) host.WriteLog(FormatText(Text(Str::DeletingStarted), {noun}));
  host.SetStopEnabled(false);
  const RegistryBackup backup{tools.files, tools.codec, settings.Backup, settings.BackupDir};
  std::vector<size_t> cleared;
  int failures = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].checked) continue;
    // A value that could not be emptied keeps its row, checked.
    if (ClearFinding(tools, backup, rows[i]) == Outcome::Failed)
      ++failures;
    else
      cleared.push_back(i);
    host.ProcessMessages();
  }
  RemoveRows(SectionCode::UE, cleared, host.Results());
  host.ShowSection(SectionCode::UE);
  const std::string notCleared = std::to_string(failures) + FormatText(Text(Str::CouldNotBeRemoved), {noun});
  if (settings.LoggDeleted) {
    if (failures > 0) host.WriteLog(notCleared);
    host.WriteLog(FormatText(Text(Str::DeletingFinished), {noun}));
  }
  host.ShowSummary(Traits(SectionCode::UE).summaryKind);
  if (failures > 0) host.ShowNotice(notCleared);
}

void UnusedEntryChange(SectionHost& host, RegistrySectionTools& tools) {
  host.ChangeSelectedText(SectionCode::UE, 0, [&tools](const ResultRow& row, const std::string& path) {
    FindingKey key = KeyOf(row);
    return key.root && !IsSystemRegistryPlace(ColumnText(row, 2)) &&
           WriteTextValue(tools.registry, *key.root, key.path, ValueNameFrom(ColumnText(row, 1)), path, false, true);
  });
}

SectionOperations UnusedEntryOperations(RegistrySectionTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { UnusedEntryDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { UnusedEntryScan(host, tools); };
  operations.change = [&tools](SectionHost& host) { UnusedEntryChange(host, tools); };
  return operations;
}

}  // namespace nx
