/*
 * Runs the temporary-files scan as a DriveScan and deletes the checked rows. Begin resets the stop
 * flag and logs. Visitors hands the walker one visitor that feeds each file to Add. Finish moves
 * the collected lists into the host's results and shows the section. Both Begin and Visitors call
 * Masks(), so rules_.masks is set before any file is tested. TempFileOperations binds deletion and
 * scan to action slots 2 and 3, and binds a factory for the split scan.
 */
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
namespace {

class TempFileDriveScan : public DriveScan {
public:
  // rules_.masks stays null here; only Masks() fills it, and that must happen before Add runs.
  TempFileDriveScan(SectionHost& host, FileSectionTools& tools)
      : tools_(tools),
        settings_(host.Settings()),
        // A temporary folder such as C:\ would make every file of the drive a
        // temporary one.
        ownTempDir_(IsOwnTempDir(tools.tempDir, tools.systemFolders)),
        rules_{.backupDir = settings_.BackupDir,
               .tempDir = tools.tempDir,
               .winTmp = settings_.WinTmp && ownTempDir_,
               .zeroLength = settings_.ZeroLength},
        system_(tools.guard) {}

  void Begin(SectionHost& host) override {
    if (settings_.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {Text(Str::NounTemporaryFiles)}));
    host.SetStopFlag(false);
    host.SetStatus(0, FormatText(Text(Str::SearchingFor), {Text(Str::NounFiles)}));
    const TMaskList& masks = Masks();
    if (!settings_.LoggScans) return;
    for (const std::string& mask : masks.Skipped()) host.WriteLog(FormatText(Text(Str::TempMaskSkipped), {mask}));
    // Logged only when the setting asked for the whole folder but IsOwnTempDir refused it.
    if (settings_.WinTmp && !ownTempDir_) host.WriteLog(FormatText(Text(Str::TempDirNotUsed), {tools_.tempDir}));
  }

  std::vector<TreeVisitor> Visitors() override {
    Masks();
    return {SearchVisitor(ScanDriveRoots(settings_), skTempFiles,
                          {.onFile = [this](const FileRecord& file) { Add(file); }})};
  }

  FileFinder& Finder() override { return tools_.finder; }

  void Finish(SectionHost& host) override {
    TemporaryFileResults& tf = host.Results().tf;
    // found_ is moved out, so one scan object reports once. totalSize holds the byte sum as
    // decimal text.
    tf = std::move(found_);
    tf.totalSize = std::to_string(total_);
    host.ShowSection(SectionCode::TF);
    host.SetStopFlag(false);
    if (settings_.LoggScans) {
      const std::string noun = Text(Str::NounTemporaryFiles);
      host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
      host.WriteLog(std::to_string(tf.paths.size()) + " " + noun + " " + Text(Str::WereFound) + "(" +
                    FormatSize(static_cast<std::int64_t>(total_)) + ")");
    }
  }

private:
  // Built when first needed: a mask the platform rejects stops the scan
  // before any drive is searched.
  const TMaskList& Masks() {
    if (!masks_) {
      masks_.emplace(settings_.TempMasks);
      rules_.masks = &*masks_;
    }
    return *masks_;
  }

  void Add(const FileRecord& file) {
    // The guard is asked after the rules, so a file it holds is dropped even when a rule lists it.
    if (!IsTemporaryFile(file, rules_) || system_.Holds(file.path)) return;
    found_.paths.push_back(file.path);
    found_.sizes.push_back(std::to_string(file.size));
    // Files found one after another mostly share their day, and the walk
    // packs only valid times: the date text is made once for such a run.
    if (day_ != file.lastWrite >> 16) {
      // The bits above the low 16 of lastWrite are the key compared. day_ starts empty, so the
      // first file always formats its text, and later files with the same key reuse dayText_.
      day_ = file.lastWrite >> 16;
      dayText_ = FileDateText(file.lastWrite, tools_.formats);
    }
    found_.dates.push_back(dayText_);
    // Every row starts unchecked.
    found_.checks.push_back("0");
    total_ += file.size;
  }

  FileSectionTools& tools_;
  const AppSettings& settings_;
  std::optional<TMaskList> masks_;
  const bool ownTempDir_;
  TempFileRules rules_;
  SystemFileFilter system_;
  TemporaryFileResults found_;
  std::uint64_t total_ = 0;
  std::optional<std::uint32_t> day_;
  std::string dayText_;
};

}  // namespace

std::unique_ptr<DriveScan> TempFileDriveScanOf(SectionHost& host, FileSectionTools& tools) {
  return std::make_unique<TempFileDriveScan>(host, tools);
}

void TempFileScan(SectionHost& host, FileSectionTools& tools) {
  TempFileDriveScan scan(host, tools);
  RunDriveScan(scan, host);
}

void TempFileDelete(SectionHost& host, FileSectionTools& tools) {
  host.ResetReadOnlyAnswer();
  const ResultRows rows = host.Rows();
  // With no checked row only the notice is shown and nothing is deleted.
  if (std::none_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; }))
    return host.ShowNotice(Text(Str::NothingSelected));
  // The stored total text is passed as the size to delete, and the summary appears only when
  // RunDeleteAction returns true.
  if (RunDeleteAction(host, Text(Str::NounTemporaryFiles), host.Results().tf.totalSize,
                      [&](std::uint64_t& deleted) { return DeleteCheckedFiles(host, tools, deleted, RowCaptionPath); }))
    host.ShowSummary(Traits(SectionCode::TF).summaryKind);
}

SectionOperations TempFileOperations(FileSectionTools& tools) {
  SectionOperations operations;
  // The lambdas keep a reference to tools, not a copy.
  operations.actions[2] = [&tools](SectionHost& host) { TempFileDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { TempFileScan(host, tools); };
  operations.driveScan = [&tools](SectionHost& host) { return TempFileDriveScanOf(host, tools); };
  return operations;
}

}  // namespace nx
