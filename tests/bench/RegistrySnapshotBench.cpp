// How fast the registry walk collects the snapshot lines of the four roots a
// registry snapshot covers, sorts them and writes the file, against the
// registry editor exporting the same roots; and how long the unused-entries
// scan of the five roots takes. Messages are processed as the main window
// processes them during a walk. Rounds alternate so both sides see the same
// caches; the best of each counts.
//   nx_bench_registry [rounds, default 5]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cleaners/RegistryWalker.h"
#include "cleaners/registry/UnusedEntrySection.h"
#include "resources/EnglishTexts.h"
#include "tests/support/ScriptedHost.h"
#include "win32/SystemFolders.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32ProgramRunner.h"
#include "win32/Win32Registry.h"
#include "wingui/Application.h"

namespace {

using namespace nx;

constexpr RootKey kSnapshotRoots[] = {RootKey::ClassesRoot, RootKey::CurrentUser, RootKey::LocalMachine,
                                      RootKey::CurrentConfig};
const std::string kFolder = "W:\\bench-registry\\";

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Compares bytes as unsigned values and folds only a–z to upper case, so "abc" < "ABD", while
// "key" and "KEY" count as equal. std::sort is not stable, so equal lines may come out in either
// order.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
  });
}

// The seconds for each of the three steps, the number of showFolder calls, and the number of lines
// collected.
struct Snapshot {
  double walk = 0, sort = 0, write = 0;
  long keys = 0;
  size_t lines = 0;
  double Total() const { return walk + sort + write; }
};

// Times three steps separately: walking all four roots into one list, sorting it, and building and
// writing the file.
Snapshot TakeSnapshot(Registry& registry, FileSystem& files, const AnsiCodec& codec) {
  Snapshot taken;
  TextList lines;
  WalkControl control{.showFolder = [&](const std::string&) { ++taken.keys; },
                      .processMessages = gui::ProcessMessagesNowAndThen};
  auto start = std::chrono::steady_clock::now();
  // Every root appends to the same list, so the sort orders the lines of all four roots together.
  for (RootKey root : kSnapshotRoots) CollectSnapshotLines(registry, root, control, lines);
  taken.walk = Seconds(start);
  start = std::chrono::steady_clock::now();
  std::sort(lines.begin(), lines.end(), LessIgnoringCase);
  taken.sort = Seconds(start);
  start = std::chrono::steady_clock::now();
  // Constant header lines, then each line ending in CRLF. The whole text goes through the codec to
  // ANSI and is written once.
  std::string text = "[NEATRIX! REGISTRY SNAPSHOT FILE - DO NOT ALTER]\r\n[12.05.2004 14:03:11]\r\n";
  for (const std::string& line : lines) text.append(line).append("\r\n");
  files.WriteWholeFile(kFolder + "RegistrySnapshot.nrsf", codec.ToAnsi(text));
  taken.write = Seconds(start);
  taken.lines = lines.size();
  return taken;
}

// Runs regedit /e for each root in turn, waiting for each one. The command is /e
// "<kFolder><name>.reg" <name>, with the path quoted.
double ExportWithRegedit(ProgramRunner& runner) {
  const std::string regedit = WindowsDir() + "\\regedit.exe";
  auto start = std::chrono::steady_clock::now();
  for (RootKey root : kSnapshotRoots) {
    std::string name = RootKeyName(root);
    runner.RunAndWait(regedit, "/e \"" + kFolder + name + ".reg\" " + name);
  }
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  SetTextSource(&EnglishTexts());
  // There is always at least one round: a zero, negative or non-numeric argument gives 1.
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Win32Registry registry;
  Win32FileSystem files;
  Win32AnsiCodec codec;
  Win32ProgramRunner runner;
  CreateDirectoryW(L"W:\\bench-registry", nullptr);

  Snapshot best;
  double bestRegedit = 1e9;
  for (int round = 0; round < rounds; ++round) {
    Snapshot taken = TakeSnapshot(registry, files, codec);
    // The default Snapshot holds zeros, so round 0 must replace it outright. After that, the round
    // with the lowest total wins as a whole, so its three parts come from one round. The regedit
    // minimum may come from a different round.
    if (round == 0 || taken.Total() < best.Total()) best = taken;
    bestRegedit = std::min(bestRegedit, ExportWithRegedit(runner));
  }
  // This only checks that each export file exists, after the last round has overwritten it.
  for (RootKey root : kSnapshotRoots)
    if (!files.FileExists(kFolder + RootKeyName(root) + ".reg"))
      std::printf("regedit wrote no %s\n", RootKeyName(root).c_str());

  double bestScan = 1e9;
  size_t found = 0, scanned = 0;
  RegistrySectionTools tools{registry, files, codec};
  for (int round = 0; round < rounds; ++round) {
    // A fresh host each round, so findings and status do not carry over from one round to the
    // next.
    test::ScriptedHost host;
    host.settings.ScanDriveLetters = {"C"};
    auto start = std::chrono::steady_clock::now();
    UnusedEntryScan(host, tools);
    bestScan = std::min(bestScan, Seconds(start));
    found = host.results.ue.paths.size();
    // The size of host.status[1], printed below as the key count of the scan.
    scanned = host.status[1].size();
  }

  // Read after every round of both tasks, so the peak covers the snapshots, the regedit runs'
  // waiting and the scans.
  PROCESS_MEMORY_COUNTERS memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  std::printf("registry snapshot of HKCR, HKCU, HKLM, HKCC (best of %d):\n", rounds);
  std::printf("  %ld keys, %zu value lines: walk %.3f s, sort %.3f s, write %.3f s, total %.3f s\n", best.keys,
              best.lines, best.walk, best.sort, best.write, best.Total());
  // The rates divide by the total of walk, sort and write, not by the walk alone.
  std::printf("  %.0f keys/s, %.0f values/s\n", best.keys / best.Total(), best.lines / best.Total());
  std::printf("regedit /e of the same four roots: %.3f s\n", bestRegedit);
  std::printf("snapshot time / regedit time: %.3f (regedit takes %.2f times as long)\n", best.Total() / bestRegedit,
              bestRegedit / best.Total());
  std::printf("unused-entries scan of the five roots, drive C: %zu keys, %zu findings, %.3f s\n", scanned, found,
              bestScan);
  std::printf("peak working set: %.1f MiB\n", memory.PeakWorkingSetSize / 1048576.0);
  return 0;
}
