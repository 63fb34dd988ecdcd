/*
 * Finds shortcuts whose target is gone, and lets the user delete them or point them somewhere
 * else. ShortcutDriveScan plugs into the shared drive walk. Begin logs the start and sets the
 * status, the visitor reads each shortcut's target and keeps the ones IsInvalidShortcutTarget
 * flags, and Finish moves the findings into the section's results in one step and shows them.
 * Delete removes the files of the checked rows. Change rewrites one shortcut's target and shows
 * what the file holds afterwards.
 */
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
  // A target on drive A: and one that still holds the unexpanded "%SystemRoot%" are never flagged,
  // whether or not they exist.
  if (target.starts_with("A:\\") || target.find("%SystemRoot%") != std::string_view::npos) return false;
  // A target with more than kShellLinkTextLimit - 1 characters is never flagged either.
  if (CutToCharacters(target, kShellLinkTextLimit - 1).size() < target.size()) return false;
  // An empty target counts as invalid. Any other target is invalid only when neither a file nor a
  // folder exists at that path.
  if (target.empty()) return true;
  return !files.FileExists(target) && !files.DirectoryExists(target);
}

namespace {

class ShortcutDriveScan : public DriveScan {
public:
  ShortcutDriveScan(SectionHost& host, FileSectionTools& tools, ShellLinks& links)
      : tools_(tools), links_(links), settings_(host.Settings()) {}

  void Begin(SectionHost& host) override {
    const std::string noun = Text(Str::NounShortcuts);
    if (settings_.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
    host.SetStopFlag(false);
    host.SetStatus(0, FormatText(Text(Str::SearchingFor), {noun}));
  }

  std::vector<TreeVisitor> Visitors() override {
    // A single visitor searches the configured drive roots with skShortcuts and passes every file
    // it finds to Test.
    return {SearchVisitor(ScanDriveRoots(settings_), skShortcuts,
                          {.onFile = [this](const FileRecord& file) { Test(file); }})};
  }

  FileFinder& Finder() override { return tools_.finder; }

  void Finish(SectionHost& host) override {
    ShortcutResults& sc = host.Results().sc;
    // The findings replace the section's results whole, so nothing from an earlier scan remains.
    // The running total becomes the results' size text.
    sc = std::move(found_);
    sc.totalSize = std::to_string(total_);
    host.ShowSection(SectionCode::SC);
    if (settings_.LoggScans) {
      const std::string noun = Text(Str::NounShortcuts);
      host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
      // The count is the number of captions, which is one per flagged shortcut, followed by the
      // total size in readable form.
      host.WriteLog(std::to_string(sc.captions.size()) + " " + Text(Str::NounInvalid) + " " + noun + " " +
                    Text(Str::WereFound) + "(" + FormatSize(static_cast<std::int64_t>(total_)) + ")");
    }
    host.SetStopFlag(false);
  }

private:
  void Test(const FileRecord& file) {
    std::string target = GetShortcutTarget(links_, file.path);
    // A flagged shortcut adds one entry, unchecked, to each of the five parallel lists, which
    // keeps them the same length. A valid one adds nothing.
    if (!IsInvalidShortcutTarget(tools_.files, target)) return;
    found_.captions.push_back(file.path);
    found_.sizes.push_back(std::to_string(file.size));
    found_.dates.push_back(FileDateText(file.lastWrite, tools_.formats));
    found_.erroneousPaths.push_back(std::move(target));
    found_.checks.push_back("0");
    total_ += file.size;
  }

  FileSectionTools& tools_;
  ShellLinks& links_;
  const AppSettings& settings_;
  ShortcutResults found_;
  std::uint64_t total_ = 0;
};

}  // namespace

std::unique_ptr<DriveScan> ShortcutDriveScanOf(SectionHost& host, FileSectionTools& tools, ShellLinks& links) {
  return std::make_unique<ShortcutDriveScan>(host, tools, links);
}

void ShortcutScan(SectionHost& host, FileSectionTools& tools, ShellLinks& links) {
  // A scan run on its own builds the scan object on the stack and hands it to the shared runner.
  // The operations' driveScan hands out heap copies through ShortcutDriveScanOf.
  ShortcutDriveScan scan(host, tools, links);
  RunDriveScan(scan, host);
}

void ShortcutDelete(SectionHost& host, FileSectionTools& tools) {
  host.ResetReadOnlyAnswer();
  const ResultRows rows = host.Rows();
  // When no row is checked, only a notice is shown and nothing is deleted.
  if (std::none_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; }))
    return host.ShowNotice(Text(Str::NothingSelected));
  // When RunDeleteAction answers false the rows stay untouched. Otherwise the rows read back after
  // it are the ones still left.
  if (!RunDeleteAction(host, Text(Str::NounShortcuts), host.Results().sc.totalSize,
                       [&](std::uint64_t& deleted) { return DeleteCheckedFiles(host, tools, deleted, RowCaptionPath); }))
    return;
  // What failed stays, unchecked.
  ResultRows left = host.Rows();
  for (ResultRow& row : left) row.checked = false;
  host.ShowRows(left);
  // The check marks are written back to the stored results too, so the stored checks match the
  // unchecked rows on screen.
  WriteCheckMarks(SectionCode::SC, left, host.Results());
  host.ShowSummary(Traits(SectionCode::SC).summaryKind);
}

void ShortcutChangeTarget(SectionHost& host, ShellLinks& links) {
  ResultRows rows = host.Rows();
  std::optional<size_t> selected = host.SelectedIn(rows);
  if (!selected) return;
  ResultRow& row = rows[*selected];
  // When the entered value equals the old target, nothing is written and the rows are not
  // refreshed.
  const std::string old = ColumnText(row, 3);
  std::string target = host.InputValue(old);
  if (target == old) return;
  // Only the shortcut the scan found is rewritten; a file changed since then
  // is left as it is and the read-back shows what it holds.
  if (GetShortcutTarget(links, row.caption) == old) WriteShortcutTarget(links, row.caption, target);
  std::string now = GetShortcutTarget(links, row.caption);
  // The columns are grown to three entries so that index 2 exists. The target read back is stored
  // there whether or not the write took place.
  if (row.columns.size() < 3) row.columns.resize(3);
  row.columns[2] = now;
  // The edited rows are shown again under the shortcut section.
  host.ReplaceRows(SectionCode::SC, rows);
}

SectionOperations ShortcutOperations(FileSectionTools& tools, ShellLinks& links) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { ShortcutDelete(host, tools); };
  operations.actions[3] = [&tools, &links](SectionHost& host) { ShortcutScan(host, tools, links); };
  operations.change = [&links](SectionHost& host) { ShortcutChangeTarget(host, links); };
  operations.driveScan = [&tools, &links](SectionHost& host) { return ShortcutDriveScanOf(host, tools, links); };
  return operations;
}

}  // namespace nx
