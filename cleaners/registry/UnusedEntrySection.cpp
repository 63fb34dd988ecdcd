#include "cleaners/registry/UnusedEntrySection.h"

#include <algorithm>
#include <exception>

#include "app/logic/Sections.h"
#include "cleaners/FileSectionTools.h"
#include "cleaners/RegistryWalker.h"
#include "core/Texts.h"
#include "services/RegistryBackup.h"

namespace nx {
namespace {

constexpr RootKey kScannedRoots[] = {RootKey::ClassesRoot, RootKey::CurrentUser, RootKey::LocalMachine, RootKey::Users,
                                     RootKey::CurrentConfig};

// A finding's location: the root's name up to the first "\", the key path
// from there.
bool ClearFinding(RegistrySectionTools& tools, const RegistryBackup& backup, const ResultRow& row) {
  const std::string& location = ColumnText(row, 2);
  size_t slash = std::min(location.find('\\'), location.size());
  RootKey root = RootKeyFromName(location.substr(0, slash)).value_or(RootKey::CurrentConfig);
  return ClearUnusedValue(tools.registry, backup, root, std::string_view(location).substr(slash), ColumnText(row, 1));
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
  host.ShowSection(SectionCode::UE);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(std::to_string(found.paths.size()) + " " + Text(Str::NounItems) + " " + Text(Str::WereFound));
  }
  host.SetStopFlag(false);
}

void UnusedEntryDelete(SectionHost& host, RegistrySectionTools& tools) {
  const ResultRows rows = host.Rows();
  if (rows.empty()) return;
  if (std::none_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; })) {
    host.ShowNotice(Text(Str::NothingSelected));
    return;
  }
  // Two blanks before the noun, as the question has always read.
  const std::string question = Text(Str::DeleteQuestion) + " " + Text(Str::NounItems) + Text(Str::QuestionEnd);
  if (host.ShowMsg(Text(Str::DeleteCaption), question, Text(Str::DialogYes), Text(Str::DialogNo), true, true) != 1)
    return;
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
    if (ClearFinding(tools, backup, rows[i]))
      cleared.push_back(i);
    else
      ++failures;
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

SectionOperations UnusedEntryOperations(RegistrySectionTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { UnusedEntryDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { UnusedEntryScan(host, tools); };
  return operations;
}

}  // namespace nx
