// How fast the keyword scan reads the text of every file of a drive, with
// only the text-in-file switch on. Builds the tree once on drive K:, which
// holds nothing else, since the scan walks whole drives; scripts/bench.sh
// runs grep -rli over the same folder for comparison.
//   nx_bench_keyword [files, default 50000]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cleaners/files/KeywordSection.h"
#include "resources/EnglishTexts.h"
#include "tests/bench/BareWalk.h"
#include "tests/support/ScriptedHost.h"
#include "tests/wine/WineFileTools.h"
#include "win32/SystemFolders.h"
#include "win32/Win32CaseFolding.h"
#include "win32/Win32ProgramRunner.h"
#include "win32/Win32Registry.h"

namespace {

constexpr int kFilesPerFolder = 100, kTextEvery = 32;
constexpr const char* kKeyword = "NXNEEDLE";

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return written == bytes.size();
}

// One file in kTextEvery is text of 40 lines with the keyword on its last;
// the others are a kilobyte of bytes without it.
bool BuildTree(int files) {
  const std::wstring ready = L"K:\\ready-" + std::to_wstring(files);
  if (GetFileAttributesW(ready.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  std::string text;
  for (int line = 0; line < 39; ++line) text += "line " + std::to_string(line) + " of some ordinary prose\r\n";
  text += std::string("the last line holds ") + kKeyword + "\r\n";
  std::string data(1024, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 131 + 7) % 251);
  for (int made = 0; made < files; ++made) {
    const std::wstring folder = L"K:\\tree\\f" + std::to_wstring(made / kFilesPerFolder);
    if (made % kFilesPerFolder == 0) {
      CreateDirectoryW(L"K:\\tree", nullptr);
      CreateDirectoryW(folder.c_str(), nullptr);
    }
    const bool isText = made % kTextEvery == 0;
    if (!WriteWholeFile(folder + L"\\file" + std::to_wstring(made) + (isText ? L".txt" : L".dat"),
                        isText ? text : data))
      return false;
  }
  return WriteWholeFile(ready, "");
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Records no status texts; a window shows only the latest.
class QuietHost : public nx::test::ScriptedHost {
public:
  void SetStatus(int, const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  using namespace nx;
  SetTextSource(&EnglishTexts());
  const int files = argc > 1 ? std::atoi(argv[1]) : 50000;
  auto start = std::chrono::steady_clock::now();
  if (!BuildTree(files)) {
    std::fprintf(stderr, "could not build the tree on K:\n");
    return 1;
  }
  std::printf("tree of %d files, one in %d text with the keyword on its last line, ready in %.1f s\n", files,
              kTextEvery, Seconds(start));

  nx::test::WineFileTools wine(LocaleFormats{});
  Win32Registry registry;
  Win32ProgramRunner runner;
  RegistryEditor editor{runner, WindowsDir()};
  Win32CaseFolding folding;
  KeywordTools tools{wine.tools, registry, editor, folding};
  // The scan with one reader thread, and with the program's own number.
  const size_t readers[] = {1, tools.textReaders};
  double best[2] = {1e9, 1e9}, bestBare = 1e9;
  size_t found = 0;
  long long read = 0;
  // The least the scan can do: list every folder, open and read every file.
  std::vector<char> buffer(64 * 1024);
  auto readAll = [&buffer](const std::wstring& folder, const WIN32_FIND_DATAW& data) {
    HANDLE file = CreateFileW((folder + data.cFileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD read = 0;
    while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read > 0) {
    }
    CloseHandle(file);
  };
  // Alternating rounds, so that all see the same warm caches; the best of
  // each counts.
  for (int round = 0; round < 3; ++round) {
    start = std::chrono::steady_clock::now();
    read = BareWalk(L"K:\\", readAll);
    bestBare = std::min(bestBare, Seconds(start));

    for (size_t r = 0; r < 2; ++r) {
      QuietHost host;
      host.settings.ScanDriveLetters = {"K"};
      host.settings.KWScan = "001000";
      host.keyword = kKeyword;
      tools.textReaders = readers[r];
      start = std::chrono::steady_clock::now();
      KeywordScan(host, tools);
      best[r] = std::min(best[r], Seconds(start));
      found = host.results.kw.values.size();
    }
  }
  std::printf("bare FindFirstFileW walk reading every file: %lld files, %.3f s\n", read, bestBare);
  for (size_t r = 0; r < 2; ++r)
    std::printf("keyword scan, text in files only, %zu reader(s): %zu found, %.3f s, %.0f files/s; scan / bare reading "
                "walk: %.2f\n",
                readers[r], found, best[r], files / best[r], best[r] / bestBare);
  std::printf("keyword-scan-seconds %.3f\n", best[1]);
  return 0;
}
