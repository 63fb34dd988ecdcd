#include "cleaners/files/TempFileSection.h"

#include <algorithm>
#include <optional>

#include "cleaners/FileDeletion.h"
#include "cleaners/files/TempFileRules.h"
#include "core/FormatSize.h"
#include "core/Texts.h"
#include "sections/ResultRows.h"
#include "sections/Sections.h"

namespace nx {

void TempFileScan(SectionHost& host, FileSectionTools& tools) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounTemporaryFiles);
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  host.SetStopFlag(false);
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {Text(Str::NounFiles)}));

  const TMaskList masks(settings.TempMasks);
  if (settings.LoggScans)
    for (const std::string& mask : masks.Skipped()) host.WriteLog(FormatText(Text(Str::TempMaskSkipped), {mask}));
  TemporaryFileResults& tf = host.Results().tf;
  tf = {};
  // A temporary folder such as C:\ would make every file of the drive a
  // temporary one.
  const bool ownTempDir = IsOwnTempDir(tools.tempDir, tools.systemFolders);
  if (settings.WinTmp && !ownTempDir && settings.LoggScans)
    host.WriteLog(FormatText(Text(Str::TempDirNotUsed), {tools.tempDir}));
  const TempFileRules rules{.backupDir = settings.BackupDir,
                            .tempDir = tools.tempDir,
                            .winTmp = settings.WinTmp && ownTempDir,
                            .zeroLength = settings.ZeroLength,
                            .masks = &masks};
  std::uint64_t total = 0;
  // Files found one after another mostly share their day, and the walk packs
  // only valid times: the date text is made once for such a run.
  std::optional<std::uint32_t> day;
  std::string dayText;
  SystemFileFilter system(tools.guard);
  SearchActions actions{.onFile = [&](const FileRecord& file) {
    if (!IsTemporaryFile(file, rules) || system.Holds(file.path)) return;
    tf.paths.push_back(file.path);
    tf.sizes.push_back(std::to_string(file.size));
    if (day != file.lastWrite >> 16) {
      day = file.lastWrite >> 16;
      dayText = FileDateText(file.lastWrite, tools.formats);
    }
    tf.dates.push_back(dayText);
    tf.checks.push_back("0");
    total += file.size;
  }};
  SearchScanDrives(host, tools, skTempFiles, actions);

  tf.totalSize = std::to_string(total);
  host.ShowSection(SectionCode::TF);
  host.SetStopFlag(false);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(std::to_string(tf.paths.size()) + " " + noun + " " + Text(Str::WereFound) + "(" +
                  FormatSize(static_cast<std::int64_t>(total)) + ")");
  }
}

void TempFileDelete(SectionHost& host, FileSectionTools& tools) {
  host.ResetReadOnlyAnswer();
  const ResultRows rows = host.Rows();
  if (std::none_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; }))
    return host.ShowNotice(Text(Str::NothingSelected));
  if (RunDeleteAction(host, Text(Str::NounTemporaryFiles), host.Results().tf.totalSize,
                      [&](std::uint64_t& deleted) { return DeleteCheckedFiles(host, tools, deleted, RowCaptionPath); }))
    host.ShowSummary(Traits(SectionCode::TF).summaryKind);
}

SectionOperations TempFileOperations(FileSectionTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { TempFileDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { TempFileScan(host, tools); };
  return operations;
}

}  // namespace nx
