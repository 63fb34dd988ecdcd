#include "cleaners/SnapshotComparison.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>

namespace nx {
namespace {

using Lines = std::vector<std::string_view>;

// Snapshot files are written sorted; one pass confirms it, so that only a
// file made under another locale pays for a sort.
void SortLines(Lines& lines, const TextCollator& collator) {
  auto less = [&](std::string_view a, std::string_view b) { return collator.Compare(a, b) < 0; };
  if (!std::is_sorted(lines.begin(), lines.end(), less)) std::stable_sort(lines.begin(), lines.end(), less);
}

// The lines of each side that have no equal line on the other. Runs of equal
// lines pair up from their first lines; `newerKeepsFirst` leaves a longer
// newer run's first lines unpaired instead of its last ones.
void Unpaired(const Lines& older, const Lines& newer, const TextCollator& collator, bool newerKeepsFirst,
              const ComparisonProgress& progress, Lines& olderOnly, Lines& newerOnly) {
  size_t i = 0, j = 0, handled = 0;
  auto runEnd = [&](const Lines& lines, size_t from) {
    size_t end = from + 1;
    while (end < lines.size() && collator.Compare(lines[end], lines[from]) == 0) ++end;
    return end;
  };
  while (i < older.size() || j < newer.size()) {
    int order = i == older.size() ? 1 : j == newer.size() ? -1 : collator.Compare(older[i], newer[j]);
    if (order < 0) {
      olderOnly.push_back(older[i++]);
      continue;
    }
    if (order > 0) {
      newerOnly.push_back(newer[j++]);
    } else {
      size_t olderEnd = runEnd(older, i), newerEnd = runEnd(newer, j);
      size_t paired = std::min(olderEnd - i, newerEnd - j);
      olderOnly.insert(olderOnly.end(), older.begin() + static_cast<std::ptrdiff_t>(i + paired),
                       older.begin() + static_cast<std::ptrdiff_t>(olderEnd));
      size_t firstUnpaired = newerKeepsFirst ? j : j + paired;
      size_t unpaired = newerEnd - j - paired;
      newerOnly.insert(newerOnly.end(), newer.begin() + static_cast<std::ptrdiff_t>(firstUnpaired),
                       newer.begin() + static_cast<std::ptrdiff_t>(firstUnpaired + unpaired));
      i = olderEnd;
      j = newerEnd;
    }
    if (progress && (++handled % 100) == 0) progress(j, newer.size());
  }
}

// Finds paths again without regard to case, each entry once, first come
// first served.
class PathIndex {
public:
  PathIndex(const Lines& paths, const TextCollator& collator) : collator_(collator) {
    for (size_t k = 0; k < paths.size(); ++k) entries_[collator.EqualityKey(paths[k])].push_back(k);
  }
  // The index of the first entry left with an equal path, taken out.
  std::optional<size_t> Take(std::string_view path) {
    auto found = entries_.find(collator_.EqualityKey(path));
    if (found == entries_.end() || found->second.empty()) return std::nullopt;
    size_t k = found->second.front();
    found->second.pop_front();
    return k;
  }

private:
  const TextCollator& collator_;
  std::unordered_map<std::string, std::deque<size_t>> entries_;
};

std::string DiskPath(std::string_view line) {
  size_t folderEnd = line.find(";;");
  if (folderEnd == std::string_view::npos) return std::string(line);
  size_t nameEnd = line.find(";;;", folderEnd + 2);
  return std::string(line.substr(0, folderEnd)) + std::string(line.substr(folderEnd + 2, nameEnd - folderEnd - 2));
}

std::pair<std::string_view, std::string_view> PathAndData(std::string_view line) {
  size_t at = line.find(";;;");
  if (at == std::string_view::npos) return {line, {}};
  return {line.substr(0, at), line.substr(at + 3)};
}

bool IsWholeNumber(std::string_view text, bool sign) {
  if (sign && text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.size() <= 20 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsDiskSnapshotLine(std::string_view line) {
  size_t folderEnd = line.find(";;");
  if (folderEnd == std::string_view::npos) return false;
  size_t nameEnd = line.find(";;;", folderEnd + 2);
  if (nameEnd == std::string_view::npos) return false;
  size_t sizeEnd = line.find(";;;;", nameEnd + 3);
  if (sizeEnd == std::string_view::npos) return false;
  return IsWholeNumber(line.substr(nameEnd + 3, sizeEnd - nameEnd - 3), false) &&
         IsWholeNumber(line.substr(sizeEnd + 4), true);
}

SnapshotDifferences CompareDiskSnapshots(Lines older, Lines newer, const TextCollator& collator,
                                         const ComparisonProgress& progress) {
  SortLines(older, collator);
  SortLines(newer, collator);
  Lines olderOnly, newerOnly;
  Unpaired(older, newer, collator, false, progress, olderOnly, newerOnly);
  older = {};
  newer = {};

  std::vector<std::string> newerPaths;
  newerPaths.reserve(newerOnly.size());
  for (std::string_view line : newerOnly) newerPaths.push_back(DiskPath(line));
  PathIndex index(Lines(newerPaths.begin(), newerPaths.end()), collator);
  std::vector<bool> taken(newerPaths.size());
  SnapshotDifferences differences;
  for (std::string_view line : olderOnly) {
    std::string path = DiskPath(line);
    if (auto k = index.Take(path)) {
      taken[*k] = true;
      differences.changed.push_back(std::move(path));
    } else {
      differences.removed.push_back(std::move(path));
    }
  }
  for (size_t k = 0; k < newerPaths.size(); ++k)
    if (!taken[k]) differences.added.push_back(std::move(newerPaths[k]));
  return differences;
}

SnapshotDifferences CompareRegistrySnapshots(Lines older, Lines newer, const TextCollator& collator,
                                             const ComparisonProgress& progress) {
  SortLines(older, collator);
  SortLines(newer, collator);
  Lines olderOnly, newerOnly;
  Unpaired(older, newer, collator, true, progress, olderOnly, newerOnly);
  std::reverse(newerOnly.begin(), newerOnly.end());  // gathered from the last line up

  Lines newerPaths;
  for (std::string_view line : newerOnly) newerPaths.push_back(PathAndData(line).first);
  PathIndex index(newerPaths, collator);
  std::vector<bool> taken(newerOnly.size());
  SnapshotDifferences differences;
  for (std::string_view line : olderOnly) {
    auto [path, data] = PathAndData(line);
    std::string entry = std::string(path) + "=" + std::string(data);
    if (auto k = index.Take(path)) {
      taken[*k] = true;
      differences.changed.push_back(std::move(entry));
    } else {
      differences.removed.push_back(std::move(entry));
    }
  }
  for (size_t k = 0; k < newerOnly.size(); ++k) {
    if (taken[k]) continue;
    auto [path, data] = PathAndData(newerOnly[k]);
    differences.added.push_back(std::string(path) + "=" + std::string(data));
  }
  return differences;
}

}  // namespace nx
