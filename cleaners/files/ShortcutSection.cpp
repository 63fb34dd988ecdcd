#include "cleaners/files/ShortcutSection.h"

#include <algorithm>

#include "cleaners/FileDeletion.h"
#include "core/FormatSize.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "sections/Sections.h"
#include "services/ShellLink.h"

namespace nx {

bool IsInvalidShortcutTarget(FileSystem& files, std::string_view target) {
  if (target.starts_with("A:\\") || target.find("%SystemRoot%") != std::string_view::npos) return false;
  if (CutToCharacters(target, kShellLinkTextLimit - 1).size() < target.size()) return false;
  if (target.empty()) return true;
  return !files.FileExists(target) && !files.DirectoryExists(target);
}

void ShortcutScan(SectionHost& host, FileSectionTools& tools, ShellLinks& links) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounShortcuts);
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  host.SetStopFlag(false);
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {noun}));

  ShortcutResults& sc = host.Results().sc;
  sc = {};
  std::uint64_t total = 0;
  SearchActions actions{.onFile = [&](const FileRecord& file) {
    std::string target = GetShortcutTarget(links, file.path);
    if (!IsInvalidShortcutTarget(tools.files, target)) return;
    sc.captions.push_back(file.path);
    sc.sizes.push_back(std::to_string(file.size));
    sc.dates.push_back(FileDateText(file.lastWrite, tools.formats));
    sc.erroneousPaths.push_back(std::move(target));
    sc.checks.push_back("0");
    total += file.size;
  }};
  SearchScanDrives(host, tools, skShortcuts, actions);

  sc.totalSize = std::to_string(total);
  host.ShowSection(SectionCode::SC);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(std::to_string(sc.captions.size()) + " " + Text(Str::NounInvalid) + " " + noun + " " +
                  Text(Str::WereFound) + "(" + FormatSize(static_cast<std::int64_t>(total)) + ")");
  }
  host.SetStopFlag(false);
}

void ShortcutDelete(SectionHost& host, FileSectionTools& tools) {
  host.ResetReadOnlyAnswer();
  const ResultRows rows = host.Rows();
  if (std::none_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; }))
    return host.ShowNotice(Text(Str::NothingSelected));
  if (!RunDeleteAction(host, Text(Str::NounShortcuts), host.Results().sc.totalSize,
                       [&](std::uint64_t& deleted) { return DeleteCheckedFiles(host, tools, deleted, RowCaptionPath); }))
    return;
  // What failed stays, unchecked.
  ResultRows left = host.Rows();
  for (ResultRow& row : left) row.checked = false;
  host.ShowRows(left);
  WriteCheckMarks(SectionCode::SC, left, host.Results());
  host.ShowSummary(Traits(SectionCode::SC).summaryKind);
}

void ShortcutChangeTarget(SectionHost& host, ShellLinks& links) {
  ResultRows rows = host.Rows();
  std::optional<size_t> selected = host.SelectedIn(rows);
  if (!selected) return;
  ResultRow& row = rows[*selected];
  const std::string old = ColumnText(row, 3);
  std::string target = host.InputValue(old);
  if (target == old) return;
  // Only the shortcut the scan found is rewritten; a file changed since then
  // is left as it is and the read-back shows what it holds.
  if (GetShortcutTarget(links, row.caption) == old) WriteShortcutTarget(links, row.caption, target);
  std::string now = GetShortcutTarget(links, row.caption);
  if (row.columns.size() < 3) row.columns.resize(3);
  row.columns[2] = now;
  host.ReplaceRows(SectionCode::SC, rows);
}

SectionOperations ShortcutOperations(FileSectionTools& tools, ShellLinks& links) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { ShortcutDelete(host, tools); };
  operations.actions[3] = [&tools, &links](SectionHost& host) { ShortcutScan(host, tools, links); };
  operations.change = [&links](SectionHost& host) { ShortcutChangeTarget(host, links); };
  return operations;
}

}  // namespace nx
