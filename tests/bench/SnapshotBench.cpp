// Duplicate grouping and snapshot comparison on a million synthetic files.
//   nx_bench_snapshots generate DIR [files]   lines.txt, older.ndsf, newer.ndsf
//   nx_bench_snapshots group DIR              groups lines.txt
//   nx_bench_snapshots compare DIR            compares older.ndsf with newer.ndsf
// Each mode runs in its own process, so that its peak memory is its own;
// scripts/bench.sh runs them and the plain-tool pipelines on the same files.
#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cleaners/SnapshotComparison.h"
#include "cleaners/SnapshotFile.h"
#include "cleaners/files/DuplicateGrouping.h"
#include "tests/bench/Mix.h"
#include "win32/Win32Collator.h"
#include "win32/Win32FileSystem.h"

namespace {

using namespace nx;

// Measures duplicate grouping and disk-snapshot comparison on synthetic data, one mode per
// process, chosen by main. generate builds the file list deterministically from Mix. It writes
// lines.txt for grouping and two snapshot files, where the newer one has some files changed and
// some renamed. group streams lines.txt into DuplicateLines and times only GroupDuplicates.
// compare reads both snapshots and times the reading and the comparison together, reporting the
// reading share separately. Each mode prints the process's peak working set, so that generate must
// run before the other two on the same folder.
double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double PeakMiB() {
  PROCESS_MEMORY_COUNTERS memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  // The peak working set over the whole life of the process, in MiB of 1,048,576 bytes.
  return memory.PeakWorkingSetSize / 1048576.0;
}

struct File {
  std::string folder, name;
  std::uint64_t size;
  std::int32_t time;
};

// 10,000 folders of 100 files; one file in ten is a copy of another file
// elsewhere, with the same name, size and time.
File Synthetic(int i, int files) {
  // For 1,000,000 files, rows 0 to 899,999 are originals in folder i / 100. Each later row copies
  // an original chosen by Mix and lands in one of 10,000 folders chosen by Mix. Name, extension,
  // size and time come only from id, so a copy matches its original in all four. For example, row
  // 250 is id 250 in folder 2, under C:\data\d2\e2\.
  int originals = files - files / 10;
  int id = i < originals ? i : static_cast<int>(Mix(static_cast<std::uint32_t>(i)) % static_cast<std::uint32_t>(originals));
  int folder = i < originals ? i / 100 : static_cast<int>(Mix(static_cast<std::uint32_t>(i) + 7) % 10000);
  std::uint32_t hash = Mix(static_cast<std::uint32_t>(id) + 1);
  return {"C:\\data\\d" + std::to_string(folder % 100) + "\\e" + std::to_string(folder) + "\\",
          "file" + std::to_string(id) + (hash % 3 == 0 ? ".txt" : hash % 3 == 1 ? ".dat" : ".bin"), hash % 1000000,
          static_cast<std::int32_t>(0x52000000u + hash % 0x100000u)};
}

std::string DiskLine(const File& file) {
  // The layout is folder, two separators, name, three separators, size, four separators and time;
  // the fields between the separators stay empty.
  return file.folder + ";;" + file.name + ";;;" + std::to_string(file.size) + ";;;;" + std::to_string(file.time);
}

int Generate(const std::string& dir, int files) {
  Win32FileSystem system;
  Win32AnsiCodec codec;
  Win32Collator collator;
  LocaleFormats formats;
  std::string lines;
  std::vector<std::string> older, newer;
  for (int i = 0; i < files; ++i) {
    File file = Synthetic(i, files);
    // lines.txt is laid out as name;;size;;time;;;folder, with every line ending in "\n". Group
    // parses exactly this layout back.
    lines += file.name + ";;" + std::to_string(file.size) + ";;" + std::to_string(file.time) + ";;;" + file.folder +
             "\n";
    older.push_back(DiskLine(file));
    // A tenth changed, a tenth deleted, and as many new ones.
    switch (Mix(static_cast<std::uint32_t>(i) + 99) % 10) {
      // A size one byte larger makes a changed file. Adding the "new" prefix makes the old name
      // vanish and a new one appear. Every other file stays as it was.
      case 0:
        ++file.size;
        newer.push_back(DiskLine(file));
        break;
      case 1:
        file.name = "new" + file.name;
        newer.push_back(DiskLine(file));
        break;
      default:
        newer.push_back(DiskLine(file));
    }
  }
  // The clock starts after the data is built, so only the writing is timed. The && chain stops at
  // the first write that fails, and that makes the exit code 1.
  auto start = std::chrono::steady_clock::now();
  bool ok = system.WriteWholeFile(dir + "lines.txt", lines) &&
            WriteSnapshotFile(system, codec, dir + "older.ndsf", kDiskSnapshotMagic, 40000.5, formats,
                              std::move(older), collator) &&
            WriteSnapshotFile(system, codec, dir + "newer.ndsf", kDiskSnapshotMagic, 40001.5, formats,
                              std::move(newer), collator);
  std::printf("generated %d files in %s (%.1f s, mostly the two sorts)\n", files, dir.c_str(), Seconds(start));
  return ok ? 0 : 1;
}

// Calls back with every line of a file, read in pieces, so that the file's
// text is never held whole beside the lines built from it.
template <class OnLine>
size_t ForEachLine(const std::string& path, OnLine onLine) {
  // A file that cannot be opened gives 0 bytes and no lines.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  // pending holds the part of a line that is still incomplete between reads, and each read takes a
  // 4 MiB piece. Each string_view handed out points into pending and is valid only during its
  // callback.
  std::string pending, piece(4 << 20, '\0');
  size_t bytes = 0;
  DWORD read = 0;
  while (ReadFile(file, piece.data(), static_cast<DWORD>(piece.size()), &read, nullptr) && read > 0) {
    bytes += read;
    pending.append(piece, 0, read);
    size_t start = 0;
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
      onLine(std::string_view(pending).substr(start, end - start));
    // Only the lines already handed out are erased; the unfinished tail waits for the next piece.
    // Text after the last "\n" is never delivered, and Generate ends every line with one.
    pending.erase(0, start);
  }
  CloseHandle(file);
  return bytes;
}

int Group(const std::string& dir) {
  Win32Collator collator;
  DuplicateLines lines;
  size_t input = ForEachLine(dir + "lines.txt", [&](std::string_view line) {
    // a is the end of the name, b the end of the size, and c the start of the ";;;" before the
    // folder. stoull and stoi throw on a field that is not a number.
    size_t a = line.find(";;"), b = line.find(";;", a + 2), c = line.find(";;;", b + 2);
    lines.Add(line.substr(0, a), std::stoull(std::string(line.substr(a + 2, b - a - 2))),
              std::stoi(std::string(line.substr(b + 2, c - b - 2))), line.substr(c + 3));
  });
  // This is the peak with all lines loaded but before grouping; the later PeakMiB includes the
  // grouping itself.
  double before = PeakMiB();
  auto start = std::chrono::steady_clock::now();
  DuplicateGroups groups = GroupDuplicates(lines, collator, nullptr);
  double seconds = Seconds(start);
  size_t copies = 0;
  // The copies count the folders in every group.
  for (const DuplicateGroup& group : groups) copies += group.folders.size();
  std::printf("grouping: %zu lines (%.1f MiB) -> %zu groups, %zu copies in %.3f s; peak working set %.1f MiB "
              "(%.1f MiB with the lines before grouping)\n",
              lines.size(), input / 1048576.0, groups.size(), copies, seconds, PeakMiB(), before);
  return 0;
}

int Compare(const std::string& dir) {
  Win32FileSystem system;
  Win32AnsiCodec codec;
  Win32Collator collator;
  auto start = std::chrono::steady_clock::now();
  std::optional<SnapshotContents> older = ReadSnapshotFile(system, codec, dir + "older.ndsf");
  std::optional<SnapshotContents> newer = ReadSnapshotFile(system, codec, dir + "newer.ndsf");
  if (!older || !newer) return 1;
  // The input size is measured before the lines are moved into the comparison.
  size_t input = older->text->size() + newer->text->size();
  double reading = Seconds(start);
  size_t olderLines = older->lines.size(), newerLines = newer->lines.size();
  SnapshotDifferences d = CompareDiskSnapshots(std::move(older->lines), std::move(newer->lines), collator, nullptr);
  // start is not reset, so this time includes the reading measured above.
  double seconds = Seconds(start);
  std::printf("comparison: %zu + %zu lines (%.1f MiB) -> %zu new, %zu changed, %zu deleted in %.3f s "
              "(%.3f s of it reading the files); peak working set %.1f MiB\n",
              olderLines, newerLines, input / 1048576.0, d.added.size(), d.changed.size(),
              d.removed.size(), seconds, reading, PeakMiB());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Fewer than two arguments, or a mode not listed below, exits with 2.
  if (argc < 3) return 2;
  std::printf("working set of the program before it starts: %.1f MiB\n", PeakMiB());
  std::string mode = argv[1], dir = argv[2];
  // A trailing backslash is added so that the file names can be appended directly to the folder.
  if (!dir.ends_with('\\')) dir += '\\';
  if (mode == "generate") return Generate(dir, argc > 3 ? std::atoi(argv[3]) : 1000000);
  if (mode == "group") return Group(dir);
  if (mode == "compare") return Compare(dir);
  return 2;
}
