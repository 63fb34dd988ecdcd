// Duplicate grouping of a million candidates: the bytes held at the peak
// (every allocation counted, from reading the lines to the groups) against
// the size of the lines' text, and the grouping's time, which
// scripts/bench.sh sets against `sort -f | uniq -D` on the text.
//   nx_bench_grouping generate FILE [lines]   lines that all share a size and time with others
//   nx_bench_grouping group FILE
#include <windows.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "cleaners/files/DuplicateGrouping.h"
#include "tests/bench/Mix.h"
#include "win32/Win32Collator.h"

namespace {

std::atomic<size_t> live{0}, peak{0};

void Count(std::ptrdiff_t bytes) {
  size_t now = live += static_cast<size_t>(bytes);
  for (size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
  }
}

}  // namespace

void* operator new(size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  Count(static_cast<std::ptrdiff_t>(_msize(block)));
  return block;
}
void operator delete(void* block) noexcept {
  if (!block) return;
  Count(-static_cast<std::ptrdiff_t>(_msize(block)));
  std::free(block);
}
void operator delete(void* block, size_t) noexcept {
  operator delete(block);
}

namespace {

using namespace nx;

// 10,000 folders; one file in ten a copy of another elsewhere. Sizes and
// times come from a small range, so that every line shares both with others
// and only its name can set it apart before the sort.
int Generate(const char* path, int count) {
  FILE* out = std::fopen(path, "wb");
  if (!out) return 1;
  int originals = count - count / 10;
  for (int i = 0; i < count; ++i) {
    int id = i < originals
                 ? i
                 : static_cast<int>(Mix(static_cast<std::uint32_t>(i)) % static_cast<std::uint32_t>(originals));
    int folder = i < originals ? i / 100 : static_cast<int>(Mix(static_cast<std::uint32_t>(i) + 7) % 10000);
    std::uint32_t hash = Mix(static_cast<std::uint32_t>(id) + 1);
    std::fprintf(out, "file%d.%s;;%u;;%d;;;C:\\data\\d%d\\e%d\\\n", id,
                 hash % 3 == 0   ? "txt"
                 : hash % 3 == 1 ? "dat"
                                 : "bin",
                 hash % 4096, static_cast<std::int32_t>(0x52000000u + (hash >> 12) % 16), folder % 100, folder);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

int Group(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  Win32Collator collator;
  collator.Compare("a", "b");  // its table is made once, before the count starts
  const size_t before = live;
  peak = before;
  auto start = std::chrono::steady_clock::now();
  size_t text = 0;
  {
    DuplicateLines lines;
    // Read in small pieces, so that the input's buffer hardly counts.
    static char piece[1 << 16];
    std::string pending;
    DWORD read = 0;
    while (ReadFile(file, piece, sizeof piece, &read, nullptr) && read > 0) {
      text += read;
      pending.append(piece, read);
      size_t from = 0;
      for (size_t end; (end = pending.find('\n', from)) != std::string::npos; from = end + 1) {
        std::string_view line = std::string_view(pending).substr(from, end - from);
        size_t a = line.find(";;"), b = line.find(";;", a + 2), c = line.find(";;;", b + 2);
        lines.Add(line.substr(0, a), std::strtoull(line.data() + a + 2, nullptr, 10),
                  static_cast<std::int32_t>(std::strtol(line.data() + b + 2, nullptr, 10)), line.substr(c + 3));
      }
      pending.erase(0, from);
    }
    CloseHandle(file);
    const double reading = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    auto groups = GroupDuplicates(lines, collator, nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t copies = 0;
    for (const DuplicateGroup& group : groups) copies += group.folders.size();
    double held = static_cast<double>(peak - before);
    std::printf(
        "%zu lines (%.1f MiB of text) read and held in %.3f s, grouped in %.3f s -> %zu groups, %zu copies; "
        "peak held %.1f MiB = %.2f x the text\n",
        lines.size(), text / 1048576.0, reading, seconds, groups.size(), copies, held / 1048576.0, held / text);
    std::printf("grouping-seconds %.3f\n", seconds);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::string mode = argv[1];
  if (mode == "generate") return Generate(argv[2], argc > 3 ? std::atoi(argv[3]) : 1000000);
  if (mode == "group") return Group(argv[2]);
  return 2;
}
