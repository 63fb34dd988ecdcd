/*
 * Runs the shared steps of a snapshot section, shaped by a SnapshotKind that supplies the magic
 * first line, dialog texts, line check and comparison. CreateSnapshot asks for a save path,
 * gathers lines through the caller's source and writes them with the kind's magic and the current
 * time. LoadSnapshot stores a chosen path as file 1 or file 2 in the host's results, where "0"
 * means nothing is loaded. CompareSnapshots needs both slots filled. It reads and validates both
 * files, runs the kind's comparison with progress in the status panels, and stores the differences
 * as category-prefixed lines.
 */
#include "cleaners/SnapshotSection.h"

#include <algorithm>
#include <stdexcept>

#include "cleaners/SnapshotFile.h"
#include "core/Texts.h"
#include "sections/Sections.h"

namespace nx {
namespace {

SnapshotResults& ResultsOf(SectionHost& host, const SnapshotKind& kind) {
  // DS results and those of any other code are kept apart, so the two sections never see each
  // other's loaded files.
  return kind.code == SectionCode::DS ? host.Results().ds : host.Results().rs;
}

FileDialogOptions Dialog(const SnapshotKind& kind) {
  return {.filter = Text(kind.filter), .defaultExtension = std::string(kind.extension), .fileName = Text(kind.fileName)};
}

// Both files whole, or nullopt with the reason shown: not valid, or file 1
// made after file 2.
std::optional<std::pair<SnapshotContents, SnapshotContents>> ReadBoth(SectionHost& host, FileSectionTools& tools,
                                                                      const SnapshotKind& kind,
                                                                      const SnapshotResults& loaded) {
  auto read = [&](const std::string& path) {
    std::optional<SnapshotContents> contents = ReadSnapshotFile(tools.files, tools.codec, path);
    // An unreadable file throws rather than showing a notice, so the caller sees an error instead
    // of a quiet return.
    if (!contents) throw std::runtime_error(FormatText(Text(Str::FileNotRead), {path}));
    return std::move(*contents);
  };
  SnapshotContents older = read(loaded.file1), newer = read(loaded.file2);
  // An empty lineIsValid skips the per-line check; magic and a stamp that parses are always
  // required.
  auto valid = [&](const SnapshotContents& file) {
    return file.magic == kind.magic && StampTime(file.stamp, tools.formats) &&
           (!kind.lineIsValid || std::all_of(file.lines.begin(), file.lines.end(), kind.lineIsValid));
  };
  if (!valid(older) || !valid(newer)) {
    host.ShowNotice(Text(kind.notValid));
    return std::nullopt;
  }
  // Equal stamps pass; only a file 1 strictly newer than file 2 is refused.
  if (*StampTime(older.stamp, tools.formats) > *StampTime(newer.stamp, tools.formats)) {
    host.ShowNotice(Text(Str::File1MustBeOlder));
    return std::nullopt;
  }
  return std::pair{std::move(older), std::move(newer)};
}

// Each entry becomes "Category;entry", and categoryCounts gets three counts in the order new,
// changed, deleted. For example, 2 added, 0 changed and 1 removed give "2", "0", "1".
void StoreDifferences(const SnapshotKind& kind, const SnapshotDifferences& differences, SnapshotResults& results) {
  results.changes.clear();
  results.categoryCounts.clear();
  for (auto [category, entries] : {std::pair{kind.newCategory, &differences.added},
                                   std::pair{kind.changedCategory, &differences.changed},
                                   std::pair{kind.deletedCategory, &differences.removed}}) {
    const std::string prefix = Text(category) + ";";
    for (const std::string& entry : *entries) results.changes.push_back(prefix + entry);
    results.categoryCounts.push_back(std::to_string(entries->size()));
  }
}

}  // namespace

bool CreateSnapshot(SectionHost& host, FileSectionTools& tools, const SnapshotKind& kind,
                    const SnapshotLineSource& gather) {
  std::optional<std::string> path = host.AskSaveFile(Dialog(kind));
  if (!path) return false;
  // Cleared before gathering so that a stop left set by an earlier scan does not cut this one
  // short.
  host.SetStopFlag(false);
  std::vector<std::string> lines = gather(host);
  host.SetStatus(1, "");
  host.SetStatus(0, Text(Str::SortingPleaseWait));
  // Lets the sorting notice appear before the write, which sorts and can take a while.
  host.ProcessMessages();
  if (!WriteSnapshotFile(tools.files, tools.codec, *path, kind.magic, tools.clock.Now(), tools.formats,
                         std::move(lines), tools.collator))
    throw std::runtime_error(FormatText(Text(Str::FileNotWritten), {*path}));
  host.SetStopFlag(false);
  host.SetStatus(0, "");
  host.ShowSummary(Traits(kind.code).summaryKind);
  return true;
}

void LoadSnapshot(SectionHost& host, FileSectionTools& tools, const SnapshotKind& kind, int file) {
  SnapshotResults& results = ResultsOf(host, kind);
  std::string& loaded = file == 1 ? results.file1 : results.file2;
  // Set first so that cancelling the dialog or picking a wrong file leaves the slot empty, which
  // CompareSnapshots checks for.
  loaded = "0";
  if (std::optional<std::string> path = host.AskOpenFile(Dialog(kind))) {
    // Only the first line is matched here; full validation waits for the comparison.
    if (ReadFirstLine(tools.files, tools.codec, *path) == std::optional<std::string>(kind.magic))
      loaded = *path;
    else
      host.ShowNotice(Text(Str::NotASnapshotFile));
  }
  host.ShowSummary(Traits(kind.code).summaryKind);
}

void CompareSnapshots(SectionHost& host, FileSectionTools& tools, const SnapshotKind& kind) {
  const bool log = host.Settings().LoggScans;
  if (log) host.WriteLog(Text(kind.compareStarted));
  SnapshotResults& results = ResultsOf(host, kind);
  if (results.file1 == "0" || results.file2 == "0") {
    host.ShowNotice(Text(Str::BothFilesNeeded));
  } else {
    auto files = ReadBoth(host, tools, kind, results);
    // ReadBoth has already shown its notice; returning here also skips the finished log entry.
    if (!files) return;
    results.changes.clear();
    results.categoryCounts.clear();
    host.SetStatus(0, Text(Str::SortingPleaseWait));
    host.ProcessMessages();
    const std::string of = " " + Text(Str::ProgressOf) + " ";
    SnapshotDifferences differences =
        kind.compare(std::move(files->first.lines), std::move(files->second.lines), tools.collator,
                     [&](size_t handled, size_t total) {
                       host.SetStatus(0, Text(Str::CompilingPleaseWait));
                       host.SetStatus(1, std::to_string(handled) + of + std::to_string(total));
                       host.ProcessMessages();
                     });
    // Releases what remains of both files before the differences are copied into the results.
    files.reset();
    StoreDifferences(kind, differences, results);
    host.SetStatus(0, "");
    host.SetStatus(1, "");
    host.ShowSection(kind.code);
    // The identical notice comes after the section is shown, over the empty result.
    if (results.changes.empty()) host.ShowNotice(Text(Str::FilesIdentical));
  }
  if (log) host.WriteLog(Text(kind.compareFinished));
}

}  // namespace nx
