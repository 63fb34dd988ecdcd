/*
 * Runs the Duplicate files scan. During the drive walk, each file that the system-file filter does
 * not hold goes into a Collection. That Collection is either the name, size and time list or, when
 * DupsByContent is 1, the list of files whose bytes are compared. At the end, FinishScan forms
 * groups by one of the two ways. It then writes each group that reaches MinDups into the df
 * columns with its byte totals, and frees the collection before the section is shown. BeginScan
 * must run first, because it clears the stop flag and the old results.
 */
#include "cleaners/files/DuplicateSection.h"

#include <algorithm>

#include "cleaners/FileDeletion.h"
#include "cleaners/files/DuplicateContent.h"
#include "cleaners/files/DuplicateGrouping.h"
#include "core/FormatSize.h"
#include "core/Texts.h"
#include "sections/Sections.h"

namespace nx {
namespace {

// The logged summary line: the stored groups, the bytes one copy of each takes, the copy rows and
// the bytes of all copies. df.files has one row per copy, so its size counts copies.
std::string FoundLine(const DuplicateResults& df) {
  size_t copies = df.files.size();
  return FormatText(Text(Str::DuplicatesFound),
                    {std::to_string(df.groups.size()), FormatSize(static_cast<std::int64_t>(StoredTotal(df.duplicatesSize))),
                     std::to_string(copies), FormatSize(static_cast<std::int64_t>(StoredTotal(df.allFilesSize)))});
}

// What the walk finds: the working list of name, size and time, or the files
// whose contents are compared.
struct Collection {
  bool byContent = false;
  DuplicateLines lines;
  std::vector<ContentFile> files;

  // In content mode the full path is kept. Otherwise the path is split after its last "\". For
  // "C:\a\b.txt" the name is "b.txt" and the folder is "C:\a\", keeping its "\". With no "\",
  // rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the name and the folder
  // is empty.
  void Take(const FileRecord& file) {
    if (byContent) return files.push_back({file.path, file.size, static_cast<std::int32_t>(file.lastWrite)});
    size_t slash = file.path.rfind('\\') + 1;
    lines.Add(std::string_view(file.path).substr(slash), file.size, static_cast<std::int32_t>(file.lastWrite),
              std::string_view(file.path).substr(0, slash));
  }
};

// A group's row and one row per copy, each numbered "id;" and with its
// folder or path, and the group's bytes added to the totals.
void AddGroup(DuplicateResults& df, size_t number, std::string_view name, std::uint64_t size, std::int32_t time,
              const std::vector<std::string_view>& copies, const LocaleFormats& formats, std::uint64_t& found,
              std::uint64_t& all) {
  // The shared "id;" prefix ties a group row to its copy rows. For 3 copies of 1000 bytes,
  // totalSizes gets "3000", found grows by 1000 and all grows by 3000.
  const std::string id = std::to_string(number) + ";";
  df.groups.push_back(id + std::string(name));
  df.fileCounts.push_back(std::to_string(copies.size()));
  df.sizes.push_back(std::to_string(size));
  df.totalSizes.push_back(std::to_string(size * copies.size()));
  df.dates.push_back(FileDateText(static_cast<std::uint32_t>(time), formats));
  df.times.push_back(std::to_string(time));
  for (std::string_view copy : copies) df.files.push_back(id + std::string(copy));
  found += size;
  all += size * copies.size();
}

void StoreTotals(DuplicateResults& df, std::uint64_t found, std::uint64_t all) {
  df.duplicatesSize = std::to_string(found);
  df.allFilesSize = std::to_string(all);
}

void StoreGroups(const DuplicateGroups& groups, int minDups, const LocaleFormats& formats,
                 DuplicateResults& df) {
  // Clears earlier results, so only this grouping's rows remain.
  df = {};
  std::uint64_t found = 0, all = 0;
  size_t number = 0;
  for (const DuplicateGroup& group : groups) {
    // Numbers are given as the groups form, before the filter.
    const size_t id = number++;
    // A group below MinDups is skipped but still used up a number, so the stored ids can have
    // gaps.
    if (static_cast<int>(group.folders.size()) < minDups) continue;
    // The views point into group.folders, which lives through the call, and AddGroup copies them
    // into strings.
    AddGroup(df, id, group.name, group.size, group.time,
             std::vector<std::string_view>(group.folders.begin(), group.folders.end()), formats, found, all);
  }
  StoreTotals(df, found, all);
}

// Each group under its first copy's name and date, each copy by its full path.
void StoreContentGroups(const ContentGroups& groups, const std::vector<ContentFile>& files, int minDups,
                        const LocaleFormats& formats, DuplicateResults& df) {
  // Clearing also resets byContent, so it is set again after the clear; it marks the copy rows as
  // full paths.
  df = {};
  df.byContent = true;
  std::uint64_t found = 0, all = 0;
  for (size_t number = 0; number < groups.size(); ++number) {
    const std::vector<size_t>& group = groups[number];
    if (static_cast<int>(group.size()) < minDups) continue;
    std::vector<std::string_view> paths;
    for (size_t file : group) paths.push_back(files[file].path);
    // After CompareContents has sorted the group, the first copy is the one the collator puts
    // first, and it gives the group its name, size and time.
    const ContentFile& first = files[group.front()];
    AddGroup(df, number, std::string_view(first.path).substr(first.path.rfind('\\') + 1), first.size, first.time,
             paths, formats, found, all);
  }
  StoreTotals(df, found, all);
}

void GroupByName(SectionHost& host, FileSectionTools& tools, Collection& collection) {
  // ProcessMessages lets the status panels repaint before GroupDuplicates takes over the thread.
  host.SetStatus(0, Text(Str::SortingPleaseWait));
  host.SetStatus(1, "");
  host.ProcessMessages();
  const std::string of = " " + Text(Str::ProgressOf) + " ";
  host.SetStatus(0, Text(Str::CompilingPleaseWait));
  host.SetStatus(1, "0" + of + std::to_string(collection.lines.size()));
  // The callback runs on this thread while GroupDuplicates works, so the captures by reference
  // stay valid. Each call shows "handled of total" and keeps the window responsive.
  DuplicateGroups groups = GroupDuplicates(collection.lines, tools.collator, [&](size_t handled, size_t total) {
    host.SetStatus(1, std::to_string(handled) + of + std::to_string(total));
    host.ProcessMessages();
  });
  StoreGroups(groups, host.Settings().MinDups, tools.formats, host.Results().df);
}

// Panel 1 counts the bytes read; Stop ends the reading between two blocks.
void CompareContents(SectionHost& host, FileSectionTools& tools, const Collection& collection) {
  host.SetStatus(0, Text(Str::ComparingContents));
  host.SetStatus(1, "");
  const std::string of = " " + Text(Str::ProgressOf) + " ";
  std::string shown;
  // The panel is rewritten only when the formatted text changes, because small reads often format
  // to the same size. The stop flag is the callback's return value.
  ContentProgress progress{.between = [&](std::uint64_t read, std::uint64_t total) {
    std::string now = FormatSize(static_cast<std::int64_t>(read)) + of + FormatSize(static_cast<std::int64_t>(total));
    if (now != shown) host.SetStatus(1, shown = now);
    host.ProcessMessages();
    return host.StopFlag();
  }};
  ContentGroups groups = GroupByContent(tools.files, collection.files, progress);
  // In the user's order: the copies by path, the groups by their first copy.
  auto before = [&](size_t a, size_t b) {
    return tools.collator.Compare(collection.files[a].path, collection.files[b].path) < 0;
  };
  // Each group is sorted before the groups are, because the group order compares each group's
  // front copy.
  for (std::vector<size_t>& group : groups) std::sort(group.begin(), group.end(), before);
  std::sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) { return before(a.front(), b.front()); });
  StoreContentGroups(groups, collection.files, host.Settings().MinDups, tools.formats, host.Results().df);
}

void BeginScan(SectionHost& host) {
  const std::string noun = Text(Str::NounDuplicateFiles);
  if (host.Settings().LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  // A Stop left over from an earlier run would otherwise end this one.
  host.SetStopFlag(false);
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {noun}));
  host.Results().df = {};
}

void FinishScan(SectionHost& host, FileSectionTools& tools, Collection& collection) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounDuplicateFiles);
  if (collection.byContent)
    CompareContents(host, tools, collection);
  else
    GroupByName(host, tools, collection);
  // The stored rows are copies, so the lines and files can be released here.
  collection = {};

  host.ShowSection(SectionCode::DF);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(FoundLine(host.Results().df));
  }
  // Cleared again so that a Stop pressed during this scan does not carry into the next.
  host.SetStopFlag(false);
  host.SetStatus(0, "");
  host.SetStatus(1, "");
}

class DuplicateDriveScan : public DriveScan {
public:
  DuplicateDriveScan(SectionHost& host, FileSectionTools& tools)
      : tools_(tools),
        roots_(ScanDriveRoots(host.Settings())),
        system_(tools.guard),
        collection_{.byContent = host.Settings().DupsByContent == 1, .lines = {}, .files = {}} {}
  void Begin(SectionHost& host) override { BeginScan(host); }
  std::vector<TreeVisitor> Visitors() override {
    return {SearchVisitor(roots_, skFolderSize, {.onFile = [this](const FileRecord& file) {
                            // Files the system-file filter holds are never collected, so they
                            // never appear in a group.
                            if (!system_.Holds(file.path)) collection_.Take(file);
                          }})};
  }
  FileFinder& Finder() override { return tools_.finder; }
  void Finish(SectionHost& host) override { FinishScan(host, tools_, collection_); }

private:
  FileSectionTools& tools_;
  const std::vector<std::string> roots_;
  SystemFileFilter system_;
  Collection collection_;
};

}  // namespace

std::unique_ptr<DriveScan> DuplicateDriveScanOf(SectionHost& host, FileSectionTools& tools) {
  // A heap scan for callers that drive the walk themselves; DuplicateScan below runs the same scan
  // at once.
  return std::make_unique<DuplicateDriveScan>(host, tools);
}

void DuplicateScan(SectionHost& host, FileSectionTools& tools) {
  DuplicateDriveScan scan(host, tools);
  RunDriveScan(scan, host);
}

void DFDelete(SectionHost& host, FileSectionTools& tools) {
  // A read-only answer from an earlier deletion is not reused.
  host.ResetReadOnlyAnswer();
  DuplicateResults& df = host.Results().df;
  // When RunDeleteAction returns false, the lists stay as they are.
  if (!RunDeleteAction(host, Text(Str::NounDuplicateFiles), df.allFilesSize,
                       [&](std::uint64_t& deleted) { return DeleteCheckedDuplicates(host, tools, deleted); }))
    return;
  const ResultRows rows = host.Rows();
  RewriteLists(SectionCode::DF, rows, host.Results());
  // The summary is shown only when rows remain after the rewrite.
  if (!rows.empty()) host.ShowSummary(Traits(SectionCode::DF).summaryKind);
}

SectionOperations DuplicateOperations(FileSectionTools& tools) {
  SectionOperations operations;
  // The lambdas hold tools by reference, so the tools must outlive the returned operations.
  operations.actions[2] = [&tools](SectionHost& host) { DFDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { DuplicateScan(host, tools); };
  operations.driveScan = [&tools](SectionHost& host) { return DuplicateDriveScanOf(host, tools); };
  return operations;
}

}  // namespace nx
