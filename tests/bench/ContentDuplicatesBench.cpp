// Duplicates by content over a tree of files of mixed sizes, one in ten a
// copy of another under another name, against the bare walk that reads every
// file once. Writes the groups found so that scripts/bench.sh can set them
// against xxhsum's digests of every file.
//   nx_bench_content generate DIR [files]   the tree, once
//   nx_bench_content scan DIR GROUPS        times, and the groups into GROUPS
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cleaners/files/DuplicateContent.h"
#include "services/FolderSearch.h"
#include "tests/bench/BareWalk.h"
#include "tests/bench/Mix.h"
#include "win32/WideText.h"
#include "win32/Win32FileFind.h"
#include "win32/Win32FileSystem.h"

namespace {

using namespace nx;

constexpr int kFilesPerFolder = 100;

// Sizes as a disk has them: spread evenly on a logarithmic scale within
// three bands, most files small, most bytes in the few large ones; about
// 75 KB on average.
std::uint32_t SizeOf(int id) {
  const std::uint32_t h = Mix(static_cast<std::uint32_t>(id) * 2 + 1), pick = h % 1000;
  const double spread = (h / 1000 % 1000000) / 1e6;
  auto between = [&](double low, double high) {
    return static_cast<std::uint32_t>(low * std::pow(high / low, spread));
  };
  if (pick < 20) return 0;
  if (pick < 620) return between(64, 16384);
  if (pick < 970) return between(16384, 262144);
  return between(262144, 4194304);
}

// Every fifth original has the size of the one before; every tenth also its
// first bytes, so that only the whole file tells them apart.
std::string ContentOf(int id) {
  int base = id % 5 == 0 && id > 0 ? id - 1 : id;
  std::string bytes(SizeOf(base), '\0');
  std::uint32_t state = static_cast<std::uint32_t>(id % 10 == 0 ? base : id) + 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 4 == 0) state = Mix(state);
    bytes[i] = static_cast<char>(state >> (i % 4 * 8));
  }
  if (id % 10 == 0 && id > 0 && !bytes.empty()) bytes.back() ^= 1;
  return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                              written == bytes.size());
  return CloseHandle(file) && ok;
}

int Generate(const std::string& dir, int files) {
  const std::wstring root = Widen(dir);
  CreateDirectoryW(root.c_str(), nullptr);
  const int originals = files - files / 10, folders = (files + kFilesPerFolder - 1) / kFilesPerFolder;
  for (int folder = 0; folder < folders; ++folder)
    CreateDirectoryW((root + L"f" + std::to_wstring(folder)).c_str(), nullptr);
  std::uint64_t bytes = 0;
  for (int i = 0; i < files; ++i) {
    const bool copy = i >= originals;
    const int id =
        copy ? static_cast<int>(Mix(static_cast<std::uint32_t>(i)) % static_cast<std::uint32_t>(originals)) : i;
    const int folder =
        copy ? static_cast<int>(Mix(static_cast<std::uint32_t>(i) + 7) % static_cast<std::uint32_t>(folders))
             : i / kFilesPerFolder;
    std::string content = ContentOf(id);
    bytes += content.size();
    std::wstring name = copy ? L"copy" + std::to_wstring(i) + L".bak" : L"file" + std::to_wstring(i) + L".dat";
    if (!WriteBytes(root + L"f" + std::to_wstring(folder) + L"\\" + name, content)) return 1;
  }
  std::printf("generated %d files (%.1f MiB) in %s\n", files, bytes / 1048576.0, dir.c_str());
  return 0;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The walk that reads every file once, whole.
double BareWalkReadingAll(const std::string& dir, std::uint64_t& bytes) {
  std::vector<char> buffer(1 << 16);
  bytes = 0;
  auto readAll = [&](const std::wstring& folder, const WIN32_FIND_DATAW& data) {
    HANDLE file = CreateFileW((folder + data.cFileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD read = 0;
    while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read > 0) bytes += read;
    CloseHandle(file);
  };
  auto start = std::chrono::steady_clock::now();
  BareWalk(Widen(dir), readAll);
  return Seconds(start);
}

int Scan(const std::string& dir, const char* groupsPath) {
  Win32FileFinder finder;
  Win32FileSystem files;
  double bare = 1e9, scan = 1e9, walk = 1e9;
  std::uint64_t total = 0, read = 0;
  std::vector<ContentFile> found;
  ContentGroups groups;
  // Alternating rounds on the same warm caches; the best of each counts.
  for (int round = 0; round < 2; ++round) {
    bare = std::min(bare, BareWalkReadingAll(dir, total));
    auto start = std::chrono::steady_clock::now();
    found.clear();
    SearchActions actions{.onFile = [&](const FileRecord& file) {
      found.push_back({file.path, file.size, static_cast<std::int32_t>(file.lastWrite)});
    }};
    SearchFolderTree(finder, dir, skFolderSize, actions, {});
    walk = std::min(walk, Seconds(start));
    groups = GroupByContent(files, found, {.between = [&](std::uint64_t done, std::uint64_t) {
                              read = done;
                              return false;
                            }});
    scan = std::min(scan, Seconds(start));
  }
  size_t copies = 0;
  FILE* out = std::fopen(groupsPath, "wb");
  if (!out) return 1;
  for (const std::vector<size_t>& group : groups) {
    copies += group.size();
    for (size_t k = 0; k < group.size(); ++k) {
      std::string path = found[group[k]].path.substr(dir.size());
      std::replace(path.begin(), path.end(), '\\', '/');
      std::fprintf(out, "%s%s", k ? " " : "", path.c_str());
    }
    std::fprintf(out, "\n");
  }
  std::fclose(out);
  std::printf("bare walk reading every file once: %zu files, %.1f MiB, %.3f s\n", found.size(), total / 1048576.0,
              bare);
  std::printf(
      "duplicates by content: %zu groups, %zu copies, %.1f MiB read (%.1f %% of the bytes), %.3f s "
      "(%.3f s of it the walk)\n",
      groups.size(), copies, read / 1048576.0, 100.0 * static_cast<double>(read) / static_cast<double>(total), scan,
      walk);
  std::printf("content scan / bare walk reading all: %.2f\n", scan / bare);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::string mode = argv[1], dir = argv[2];
  if (!dir.ends_with('\\')) dir += '\\';
  if (mode == "generate") return Generate(dir, argc > 3 ? std::atoi(argv[3]) : 50000);
  if (mode == "scan" && argc > 3) return Scan(dir, argv[3]);
  return 2;
}
