/*
 * Lists the recycle bin of each scanned drive into the section's results, and empties the bins.
 * DriveFiles chooses how by the Windows version name: the INFO2 index read with 9x or XP record
 * sizes, the shell's list when no name is set, and nothing for any other name. RecycleBinScan
 * clears the results, lists drive by drive until Stop, then stores the total size and shows the
 * section. Emptying always ends in a rescan, so the rows match what is left in the bins.
 */
#include "cleaners/files/RecycleBinSection.h"

#include "cleaners/files/RecycleBinIndex.h"
#include "core/TextUtil.h"
#include "core/Texts.h"

namespace nx {
namespace {

std::vector<RecycledFile> IndexedFiles(RecycleBinTools& tools, char drive, size_t recordSize) {
  std::optional<std::string> index = tools.files.ReadFile(std::string(1, drive) + ":\\recycled\\info2");
  // A drive whose index cannot be read lists nothing.
  if (!index) return {};
  std::vector<RecycledFile> found;
  for (const Info2Record& record : ReadInfo2(*index, recordSize)) {
    // The copy's name comes from the ANSI path; XP shows the UTF-16 one,
    // which holds the long names and every character.
    std::string ansiPath = tools.codec.FromAnsi(record.path);
    // The size comes from the recycled copy the record names: record 5 of "C:\a\b.txt" on drive C
    // is looked up as "C:\recycled\DC5.txt".
    std::uint64_t size = QueryFileSize(tools.finder, RecycledCopyPath(drive, ansiPath, record.number));
    found.push_back({record.widePath.empty() ? std::move(ansiPath) : record.widePath, size});
  }
  return found;
}

// The shell lists every drive's bin at once; the drive's files are those
// that came from it.
std::vector<RecycledFile> ShellFiles(RecycleBinTools& tools, char drive) {
  // The prefix "X:\" is compared without regard to ASCII case, so "c:\..." belongs to drive C. A
  // path shorter than the prefix never matches.
  const std::string root{drive, ':', '\\'};
  std::vector<RecycledFile> found;
  // The whole list is asked for again on each drive, and only that drive's files are moved out of
  // it.
  for (RecycledFile& file : tools.bin.List())
    if (EqualsIgnoreCaseAscii(std::string_view(file.originalPath).substr(0, root.size()), root))
      found.push_back(std::move(file));
  return found;
}

std::vector<RecycledFile> DriveFiles(RecycleBinTools& tools, char drive) {
  const std::string& version = tools.windowsVersion;
  if (version == "WIN95" || version == "WIN98" || version == "WINME")
    return IndexedFiles(tools, drive, kInfo2RecordSize9x);
  if (version == "WINXP") return IndexedFiles(tools, drive, kInfo2RecordSizeXp);
  if (version.empty()) return ShellFiles(tools, drive);
  return {};  // NT 4 and 2000 keep their bins unreadable to the section
}

std::string ScanNoun() {
  return Text(Str::NounRecycleBin);
}

}  // namespace

std::uint64_t ListRecycleBin(SectionHost& host, RecycleBinTools& tools, char drive) {
  RecycleBinResults& rb = host.Results().rb;
  std::uint64_t sum = 0;
  // Sizes are stored as decimal text. The sum is this drive's alone, and the caller adds the
  // drives together.
  for (RecycledFile& file : DriveFiles(tools, drive)) {
    rb.files.push_back(std::move(file.originalPath));
    rb.sizes.push_back(std::to_string(file.size));
    sum += file.size;
  }
  return sum;
}

void RecycleBinScan(SectionHost& host, RecycleBinTools& tools) {
  const AppSettings& settings = host.Settings();
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {ScanNoun()}));
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {Text(Str::NounFiles)}));
  host.SetStopFlag(false);
  host.Results().rb = {};
  std::uint64_t total = 0;
  // An empty letter is skipped, but messages are still handled after every entry, so Stop can take
  // effect between drives.
  for (const std::string& letter : settings.ScanDriveLetters) {
    if (host.StopFlag()) break;
    if (!letter.empty()) total += ListRecycleBin(host, tools, letter[0]);
    host.ProcessMessages();
  }
  // The total covers every drive listed before the loop ended, including when Stop cut it short.
  host.Results().rb.totalSize = std::to_string(total);
  host.ShowSection(SectionCode::RB);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {ScanNoun()}));
    host.WriteLog(std::to_string(host.Results().rb.files.size()) + " " + Text(Str::NounFiles) + " " +
                  Text(Str::WereFound));
  }
}

void RecycleBinEmpty(SectionHost& host, RecycleBinTools& tools) {
  // Any answer other than 1 leaves the bins as they are.
  if (host.ShowMsg(Text(Str::DeleteCaption), Text(Str::EmptyBinQuestion), Text(Str::DialogYes), Text(Str::DialogNo),
                   true, true) != 1)
    return;
  EmptyRecycleBinAndRescan(host, tools);
}

void EmptyRecycleBinAndRescan(SectionHost& host, RecycleBinTools& tools) {
  // All bins go at once. The rescan then rebuilds the rows, and the emptying is logged only when
  // deletions are logged.
  tools.bin.Empty();
  if (host.Settings().LoggDeleted) host.WriteLog(Text(Str::LogBinEmptied));
  RecycleBinScan(host, tools);
}

SectionOperations RecycleBinOperations(RecycleBinTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { RecycleBinEmpty(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { RecycleBinScan(host, tools); };
  operations.fullScanClean = [&tools](SectionHost& host) { EmptyRecycleBinAndRescan(host, tools); };
  return operations;
}

}  // namespace nx
