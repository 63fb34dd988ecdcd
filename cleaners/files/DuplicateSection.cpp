#include "cleaners/files/DuplicateSection.h"

#include <algorithm>

#include "cleaners/FileDeletion.h"
#include "cleaners/files/DuplicateGrouping.h"
#include "core/FormatSize.h"
#include "core/Texts.h"
#include "sections/Sections.h"

namespace nx {
namespace {

std::string FoundLine(const DuplicateResults& df) {
  size_t copies = df.files.size();
  return FormatText(Text(Str::DuplicatesFound),
                    {std::to_string(df.groups.size()), FormatSize(static_cast<std::int64_t>(StoredTotal(df.duplicatesSize))),
                     std::to_string(copies), FormatSize(static_cast<std::int64_t>(StoredTotal(df.allFilesSize)))});
}

// The walk's files as the working list, one line each.
SearchActions ListFiles(DuplicateLines& lines, SystemFileFilter& system) {
  return {.onFile = [&](const FileRecord& file) {
    if (system.Holds(file.path)) return;
    size_t slash = file.path.rfind('\\') + 1;
    lines.Add(std::string_view(file.path).substr(slash), file.size, static_cast<std::int32_t>(file.lastWrite),
              std::string_view(file.path).substr(0, slash));
  }};
}

void StoreGroups(const std::vector<DuplicateGroup>& groups, int minDups, const LocaleFormats& formats,
                 DuplicateResults& df) {
  df = {};
  std::uint64_t found = 0, all = 0;
  size_t number = 0;
  for (const DuplicateGroup& group : groups) {
    // Numbers are given as the groups form, before the filter.
    std::string id = std::to_string(number++);
    if (static_cast<int>(group.folders.size()) < minDups) continue;
    df.groups.push_back(id + ";" + group.name);
    df.fileCounts.push_back(std::to_string(group.folders.size()));
    df.sizes.push_back(std::to_string(group.size));
    df.totalSizes.push_back(std::to_string(group.size * group.folders.size()));
    df.dates.push_back(FileDateText(static_cast<std::uint32_t>(group.time), formats));
    df.times.push_back(std::to_string(group.time));
    for (const std::string& folder : group.folders) df.files.push_back(id + ";" + folder);
    found += group.size;
    all += group.size * group.folders.size();
  }
  df.duplicatesSize = std::to_string(found);
  df.allFilesSize = std::to_string(all);
}

void BeginScan(SectionHost& host) {
  const std::string noun = Text(Str::NounDuplicateFiles);
  if (host.Settings().LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  host.SetStopFlag(false);
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {noun}));
  host.Results().df = {};
}

void FinishScan(SectionHost& host, FileSectionTools& tools, DuplicateLines lines) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounDuplicateFiles);
  DuplicateResults& df = host.Results().df;
  host.SetStatus(0, Text(Str::SortingPleaseWait));
  host.SetStatus(1, "");
  host.ProcessMessages();
  const std::string of = " " + Text(Str::ProgressOf) + " ";
  host.SetStatus(0, Text(Str::CompilingPleaseWait));
  host.SetStatus(1, "0" + of + std::to_string(lines.size()));
  std::vector<DuplicateGroup> groups = GroupDuplicates(lines, tools.collator, [&](size_t handled, size_t total) {
    host.SetStatus(1, std::to_string(handled) + of + std::to_string(total));
    host.ProcessMessages();
  });
  lines = {};
  StoreGroups(groups, settings.MinDups, tools.formats, df);

  host.ShowSection(SectionCode::DF);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(FoundLine(df));
  }
  host.SetStopFlag(false);
  host.SetStatus(0, "");
  host.SetStatus(1, "");
}

class DuplicateDriveScan : public DriveScan {
public:
  DuplicateDriveScan(SectionHost& host, FileSectionTools& tools)
      : tools_(tools), roots_(ScanDriveRoots(host.Settings())), system_(tools.guard) {}
  void Begin(SectionHost& host) override { BeginScan(host); }
  std::vector<TreeVisitor> Visitors() override {
    return {SearchVisitor(roots_, skFolderSize, ListFiles(lines_, system_))};
  }
  FileFinder& Finder() override { return tools_.finder; }
  void Finish(SectionHost& host) override { FinishScan(host, tools_, std::move(lines_)); }

private:
  FileSectionTools& tools_;
  const std::vector<std::string> roots_;
  SystemFileFilter system_;
  DuplicateLines lines_;
};

}  // namespace

std::unique_ptr<DriveScan> DuplicateDriveScanOf(SectionHost& host, FileSectionTools& tools) {
  return std::make_unique<DuplicateDriveScan>(host, tools);
}

void DuplicateScan(SectionHost& host, FileSectionTools& tools) {
  DuplicateDriveScan scan(host, tools);
  RunDriveScan(scan, host);
}

void DFDelete(SectionHost& host, FileSectionTools& tools) {
  host.ResetReadOnlyAnswer();
  DuplicateResults& df = host.Results().df;
  if (!RunDeleteAction(host, Text(Str::NounDuplicateFiles), df.allFilesSize,
                       [&](std::uint64_t& deleted) { return DeleteCheckedDuplicates(host, tools, deleted); }))
    return;
  const ResultRows rows = host.Rows();
  RewriteLists(SectionCode::DF, rows, host.Results());
  if (!rows.empty()) host.ShowSummary(Traits(SectionCode::DF).summaryKind);
}

SectionOperations DuplicateOperations(FileSectionTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { DFDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { DuplicateScan(host, tools); };
  operations.driveScan = [&tools](SectionHost& host) { return DuplicateDriveScanOf(host, tools); };
  return operations;
}

}  // namespace nx
