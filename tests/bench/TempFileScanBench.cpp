// How fast the temporary-files scan walks a large tree, against the bare
// FindFirstFileW/FindNextFileW walk it is built on. Builds the tree once on
// drive W: and reuses it afterwards.
//   nx_bench_tempfiles [files, default 200000]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cleaners/files/TempFileSection.h"
#include "resources/EnglishTexts.h"
#include "tests/bench/BareWalk.h"
#include "tests/support/ScriptedHost.h"
#include "tests/wine/WineFileTools.h"
#include "win32/WideText.h"

namespace {

// Compares the temporary-files scan with a bare FindFirstFileW/FindNextFileW walk and with the
// shared folder walk alone, over a tree on W:. It builds the tree only when no marker for that
// file count exists yet. It then runs nine rounds, each timing the three walks in turn, and keeps
// the best time of each. A host that replaces the message pump records the longest stretch between
// pump calls. The results print as ratios against the bare walk, and all rates use the bare walk's
// file count. With these constants, each g folder holds 50 folders of 100 files, which is 5,000
// files.
constexpr int kFilesPerFolder = 100, kFoldersPerGroup = 50;

std::wstring FolderOf(int folder) {
  // Folder 123 becomes W:\bench\g2\f123.
  return L"W:\\bench\\g" + std::to_wstring(folder / kFoldersPerGroup) + L"\\f" + std::to_wstring(folder);
}

// One file in ten is named like a temporary file.
bool BuildTree(int files) {
  std::wstring ready = L"W:\\bench\\ready-" + std::to_wstring(files);
  // A marker named for the file count means a tree of that size was already built.
  if (GetFileAttributesW(ready.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  CreateDirectoryW(L"W:\\bench", nullptr);
  // This is ceiling division, so 200,000 files need 2,000 folders and 250 files need 3. made stops
  // the last folder at the requested count.
  int folders = (files + kFilesPerFolder - 1) / kFilesPerFolder;
  for (int folder = 0, made = 0; folder < folders; ++folder) {
    if (folder % kFoldersPerGroup == 0)
      CreateDirectoryW((L"W:\\bench\\g" + std::to_wstring(folder / kFoldersPerGroup)).c_str(), nullptr);
    std::wstring path = FolderOf(folder);
    CreateDirectoryW(path.c_str(), nullptr);
    for (int i = 0; i < kFilesPerFolder && made < files; ++i, ++made) {
      std::wstring name = path + L"\\file" + std::to_wstring(i) + (i % 10 == 0 ? L".tmp" : L".dat");
      HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE) return false;
      DWORD written;
      // file0 gets 1 byte and file9 gets 10, so sizes vary from 1 to 10 bytes.
      WriteFile(file, "0123456789", 1 + i % 10, &written, nullptr);
      CloseHandle(file);
    }
  }
  // The marker is written last, so a build that did not finish is done again on the next run.
  HANDLE marker = CreateFileW(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(marker);
  return true;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Keeps the longest time the scan went without letting the window handle
// its messages: the time a user waits for Stop or a repaint.
class PumpWatchingHost : public nx::test::ScriptedHost {
public:
  // Each call records the time since the previous call and restarts the clock.
  void ProcessMessages() override {
    longestGap = std::max(longestGap, Seconds(last));
    last = std::chrono::steady_clock::now();
  }
  // Closes the last stretch, from the scan's final pump call to its end.
  void Finish() { ProcessMessages(); }
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  double longestGap = 0;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace nx;
  SetTextSource(&EnglishTexts());
  int files = argc > 1 ? std::atoi(argv[1]) : 200000;
  auto start = std::chrono::steady_clock::now();
  if (!BuildTree(files)) {
    std::fprintf(stderr, "could not build the tree on W:\n");
    return 1;
  }
  std::printf("tree of %d files in %d folders ready in %.1f s\n", files,
              (files + kFilesPerFolder - 1) / kFilesPerFolder, Seconds(start));

  LocaleFormats formats;
  formats.shortDate = "yyyy-MM-dd";
  nx::test::WineFileTools wine(formats);
  FileSectionTools& tools = wine.tools;
  // The best times start far too high, so the first round always replaces them.
  double bestBare = 1e9, bestScan = 1e9, bestWalk = 1e9, longestGap = 0;
  long long walked = 0;
  size_t listed = 0;
  // Alternating rounds, so that both see the same warm caches; the best of
  // each counts.
  for (int round = 0; round < 9; ++round) {
    start = std::chrono::steady_clock::now();
    // The empty callback leaves only the cost of the walk itself.
    auto nothing = [](const std::wstring&, const WIN32_FIND_DATAW&) {};
    walked = BareWalk(L"W:\\bench\\", nothing);
    bestBare = std::min(bestBare, Seconds(start));

    size_t seen = 0;
    const SearchActions count{.onFile = [&](const FileRecord&) { ++seen; }};
    start = std::chrono::steady_clock::now();
    // Only counts the files the shared walk reports, to separate its cost from the scan's own
    // work.
    SearchFolderTree(wine.finder, "W:\\bench\\", skTempFiles, count, {});
    bestWalk = std::min(bestWalk, Seconds(start));

    PumpWatchingHost host;
    host.settings.ScanDriveLetters = {"W"};
    host.settings.TempMasks = {"*.BAK", "*.OLD", "*.TMP", "*.*~*"};
    host.settings.BackupDir = "C:\\Neatrix\\Backup\\";
    start = std::chrono::steady_clock::now();
    // last restarts at the scan's start, so building the host and its settings is not counted as a
    // gap.
    host.last = start;
    TempFileScan(host, tools);
    host.Finish();
    bestScan = std::min(bestScan, Seconds(start));
    longestGap = std::max(longestGap, host.longestGap);
    // The listed count comes from the last round; every round scans the same tree.
    listed = host.results.tf.paths.size();
  }

  PROCESS_MEMORY_COUNTERS memory{};
  // The peaks cover the whole run, including building the tree.
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  std::printf("bare FindFirstFileW/FindNextFileW walk: %lld files, %.3f s, %.0f files/s\n", walked, bestBare,
              walked / bestBare);
  std::printf("shared folder walk alone: %.3f s, %.3f x the bare walk\n", bestWalk, bestWalk / bestBare);
  std::printf("temporary-files scan: %zu listed, %.3f s, %.0f files/s\n", listed, bestScan, walked / bestScan);
  std::printf("longest stretch of the scan without the message pump: %.3f s\n", longestGap);
  // A scan of 1.2 s against a bare walk of 1.0 s prints as 1.200 (+20.0 %).
  std::printf("scan time / bare walk time: %.3f (%+.1f %%)\n", bestScan / bestBare, (bestScan / bestBare - 1) * 100);
  std::printf("peak working set: %.1f MiB, peak private bytes: %.1f MiB\n", memory.PeakWorkingSetSize / 1048576.0,
              memory.PeakPagefileUsage / 1048576.0);
  return 0;
}
