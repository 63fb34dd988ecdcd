// Fuzzes the snapshot reader and both comparisons. The input is two files
// separated by a zero byte (older first); without one, a file is compared
// with itself and must show no differences.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cleaners/SnapshotComparison.h"
#include "cleaners/SnapshotFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\0');
  nx::SnapshotContents older = nx::ParseSnapshot(std::string(input.substr(0, split)));
  nx::SnapshotContents newer =
      nx::ParseSnapshot(std::string(split == std::string_view::npos ? input : input.substr(split + 1)));
  nx::LocaleFormats formats;
  (void)nx::StampTime(older.stamp, formats);
  for (std::string_view line : older.lines) (void)nx::IsDiskSnapshotLine(line);

  nx::AsciiCollator collator;
  for (auto compare : {nx::CompareDiskSnapshots, nx::CompareRegistrySnapshots}) {
    nx::SnapshotDifferences d = compare(older.lines, newer.lines, collator, nullptr);
    if (d.changed.size() + d.removed.size() > older.lines.size()) std::abort();
    if (d.changed.size() + d.added.size() > newer.lines.size()) std::abort();
    if (split == std::string_view::npos && (!d.added.empty() || !d.changed.empty() || !d.removed.empty()))
      std::abort();
  }
  return 0;
}
