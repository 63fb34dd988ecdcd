/*
 * Wires the Disk snapshot section to the shared snapshot steps. A single static SnapshotKind holds
 * the disk texts, extension, line check and comparison, and a line source turns each file of the
 * scanned drives into one line. The four entry points forward to the shared steps.
 * DiskSnapshotOperations binds them to action slots 0 to 3 and captures tools by reference, so
 * tools must outlive the returned operations.
 */
#include "cleaners/files/DiskSnapshotSection.h"

#include "cleaners/SnapshotFile.h"
#include "cleaners/SnapshotSection.h"
#include "core/Texts.h"

namespace nx {
namespace {

const SnapshotKind& DiskKind() {
  // A function-local static is built once on first use and shared by all four actions.
  static const SnapshotKind kind{.code = SectionCode::DS,
                                 .magic = kDiskSnapshotMagic,
                                 .filter = Str::DiskSnapshotFilter,
                                 .fileName = Str::DiskSnapshotFileName,
                                 .extension = "ndsf",
                                 .notValid = Str::NotValidDiskSnapshots,
                                 .compareStarted = Str::LogDiskCompareStarted,
                                 .compareFinished = Str::LogDiskCompareFinished,
                                 .newCategory = Str::CategoryNewFiles,
                                 .changedCategory = Str::CategoryChangedFiles,
                                 .deletedCategory = Str::CategoryDeletedFiles,
                                 .lineIsValid = IsDiskSnapshotLine,
                                 .compare = CompareDiskSnapshots};
  return kind;
}

// "Folder;;Name;;;Size;;;;Time" for every file of the scanned drives.
std::vector<std::string> DiskLines(SectionHost& host, FileSectionTools& tools) {
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {Text(Str::NounFiles)}));
  std::vector<std::string> lines;
  SearchActions actions{.onFile = [&](const FileRecord& file) {
    // The split point comes just past the last backslash. For "C:\A\b.txt", rfind gives 4 and
    // slash is 5, so the folder is "C:\A\" and the name "b.txt". With no backslash, npos + 1 wraps
    // to 0, giving an empty folder and the whole path as the name.
    size_t slash = file.path.rfind('\\') + 1;
    std::string line = file.path.substr(0, slash);
    line += ";;";
    line.append(file.path, slash);
    // The write time is printed as a signed 32-bit number, so it can appear with a minus sign.
    line += ";;;" + std::to_string(file.size) + ";;;;" + std::to_string(static_cast<std::int32_t>(file.lastWrite));
    lines.push_back(std::move(line));
  }};
  // Lines come out in scan order; sorting happens when the snapshot file is written.
  SearchScanDrives(host, tools, skFolderSize, actions);
  return lines;
}

}  // namespace

void DiskSnapCreate(SectionHost& host, FileSectionTools& tools) {
  const bool log = host.Settings().LoggScans;
  if (log) host.WriteLog(Text(Str::LogDiskSnapshotStarted));
  bool created =
      CreateSnapshot(host, tools, DiskKind(), [&tools](SectionHost& h) { return DiskLines(h, tools); });
  // A cancelled dialog leaves a started entry in the log with no finished one.
  if (created && log) host.WriteLog(Text(Str::LogDiskSnapshotFinished));
}

void LoadDiskSnapFile1(SectionHost& host, FileSectionTools& tools) {
  LoadSnapshot(host, tools, DiskKind(), 1);
}

void LoadDiskSnapFile2(SectionHost& host, FileSectionTools& tools) {
  LoadSnapshot(host, tools, DiskKind(), 2);
}

void DiskSnapCompare(SectionHost& host, FileSectionTools& tools) {
  CompareSnapshots(host, tools, DiskKind());
}

SectionOperations DiskSnapshotOperations(FileSectionTools& tools) {
  SectionOperations operations;
  // Slots 0 to 3 are load file 1, load file 2, compare and create.
  operations.actions[0] = [&tools](SectionHost& host) { LoadDiskSnapFile1(host, tools); };
  operations.actions[1] = [&tools](SectionHost& host) { LoadDiskSnapFile2(host, tools); };
  operations.actions[2] = [&tools](SectionHost& host) { DiskSnapCompare(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { DiskSnapCreate(host, tools); };
  return operations;
}

}  // namespace nx
