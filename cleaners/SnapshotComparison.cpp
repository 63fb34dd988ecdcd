/*
 * Compares two snapshots in three steps. Each side is sorted in the collator's order, or found
 * sorted already, with a mark on each line equal to the next; a merge pass keeps the lines without
 * an equal partner on the other side; a hash index then matches those leftovers by path, so a path
 * on both sides counts as changed and the rest as added or removed. Disk lines match on folder
 * plus name, registry lines on the text before ";;;". The results own their strings.
 */
#include "cleaners/SnapshotComparison.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace nx {
namespace {

using Lines = std::vector<std::string_view>;

// A list sorted in the user's order, with a mark on every line that equals
// the next one. Snapshot files are written sorted, and the one pass that finds
// the equal neighbours confirms it, so only a file made under another locale
// pays for a sort.
struct SortedLines {
  Lines lines;
  std::vector<bool> sameAsNext;
};

SortedLines Sorted(Lines lines, const TextCollator& collator) {
  SortedLines sorted{std::move(lines), {}};
  // At most two passes: if the first finds the lines in order they stay, otherwise they are
  // reordered and the second pass redoes the marks on the sorted list.
  for (int pass = 0; pass < 2; ++pass) {
    sorted.sameAsNext.assign(sorted.lines.size(), false);
    bool inOrder = true;
    // The loop stops at the first pair out of order, leaving the marks partial until the next
    // pass.
    for (size_t k = 0; k + 1 < sorted.lines.size() && inOrder; ++k) {
      int order = collator.Compare(sorted.lines[k], sorted.lines[k + 1]);
      sorted.sameAsNext[k] = order == 0;
      inOrder = order <= 0;
    }
    if (inOrder) break;
    Lines permuted;
    permuted.reserve(sorted.lines.size());
    for (size_t k : collator.StableOrder(sorted.lines)) permuted.push_back(sorted.lines[k]);
    sorted.lines = std::move(permuted);
  }
  return sorted;
}

// The lines of each side that have no equal line on the other. Runs of equal
// lines pair up from their first lines; `newerKeepsFirst` leaves a longer
// newer run's first lines unpaired instead of its last ones.
void Unpaired(const SortedLines& older, const SortedLines& newer, const TextCollator& collator, bool newerKeepsFirst,
              const ComparisonProgress& progress, Lines& olderOnly, Lines& newerOnly) {
  const Lines& o = older.lines;
  const Lines& n = newer.lines;
  size_t i = 0, j = 0, handled = 0;
  auto runEnd = [](const SortedLines& sorted, size_t from) {
    while (sorted.sameAsNext[from]) ++from;
    return from + 1;
  };
  while (i < o.size() || j < n.size()) {
    // An exhausted side counts as sorting after the other, so the rest of the other side goes to
    // its own list.
    int order = i == o.size() ? 1 : j == n.size() ? -1 : collator.Compare(o[i], n[j]);
    if (order < 0) {
      olderOnly.push_back(o[i++]);
    } else if (order > 0) {
      newerOnly.push_back(n[j++]);
    } else {
      size_t olderEnd = runEnd(older, i), newerEnd = runEnd(newer, j);
      size_t paired = std::min(olderEnd - i, newerEnd - j);
      olderOnly.insert(olderOnly.end(), o.begin() + static_cast<std::ptrdiff_t>(i + paired),
                       o.begin() + static_cast<std::ptrdiff_t>(olderEnd));
      size_t firstUnpaired = newerKeepsFirst ? j : j + paired;
      size_t unpaired = newerEnd - j - paired;
      newerOnly.insert(newerOnly.end(), n.begin() + static_cast<std::ptrdiff_t>(firstUnpaired),
                       n.begin() + static_cast<std::ptrdiff_t>(firstUnpaired + unpaired));
      i = olderEnd;
      j = newerEnd;
    }
    // Every 100 steps, reporting how many newer lines are consumed.
    if (progress && (++handled % 100) == 0) progress(j, n.size());
  }
}

// Finds paths again without regard to case, each entry once, first come
// first served. Keeps a hash per entry rather than its key, and confirms a
// match with the collator.
class PathIndex {
public:
  PathIndex(const std::vector<std::string_view>& paths, const TextCollator& collator)
      : paths_(paths), collator_(collator), taken_(paths.size()) {
    entries_.reserve(paths.size());
    // Sorted by hash, then index, so among equal paths the earliest index is taken first.
    for (size_t k = 0; k < paths.size(); ++k) entries_.push_back({Hash(paths[k]), k});
    std::sort(entries_.begin(), entries_.end());
  }
  // The index of the first entry left with an equal path, taken out.
  std::optional<size_t> Take(std::string_view path) {
    auto range = std::equal_range(entries_.begin(), entries_.end(), Entry{Hash(path), 0},
                                  [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    for (auto entry = range.first; entry != range.second; ++entry) {
      // Equal hashes may come from different paths, so the collator confirms; taken entries are
      // passed over, so each matches once.
      if (taken_[entry->index] || collator_.Compare(paths_[entry->index], path) != 0) continue;
      taken_[entry->index] = true;
      return entry->index;
    }
    return std::nullopt;
  }
  bool Taken(size_t k) const { return taken_[k]; }

private:
  struct Entry {
    std::size_t hash, index;
    auto operator<=>(const Entry&) const = default;
  };
  // Paths the collator calls equal need the same EqualityKey for Take to find them; the hash only
  // narrows the search.
  std::size_t Hash(std::string_view path) const { return std::hash<std::string>()(collator_.EqualityKey(path)); }

  const std::vector<std::string_view>& paths_;
  const TextCollator& collator_;
  std::vector<bool> taken_;
  std::vector<Entry> entries_;
};

std::string DiskPath(std::string_view line) {
  // C:\Dir\;;a.txt;;;12;;;;345 gives C:\Dir\a.txt; without ";;;" after the name, the name runs to
  // the end.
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
  // At most 20 digits, with one leading minus allowed only when sign is set.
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
  Lines olderOnly, newerOnly;
  Unpaired(Sorted(std::move(older), collator), Sorted(std::move(newer), collator), collator, false, progress,
           olderOnly, newerOnly);

  std::vector<std::string> newerPaths;
  newerPaths.reserve(newerOnly.size());
  for (std::string_view line : newerOnly) newerPaths.push_back(DiskPath(line));
  const Lines pathViews(newerPaths.begin(), newerPaths.end());
  PathIndex index(pathViews, collator);
  SnapshotDifferences differences;
  for (std::string_view line : olderOnly) {
    std::string path = DiskPath(line);
    (index.Take(path) ? differences.changed : differences.removed).push_back(std::move(path));
  }
  for (size_t k = 0; k < newerPaths.size(); ++k)
    if (!index.Taken(k)) differences.added.push_back(std::move(newerPaths[k]));
  return differences;
}

SnapshotDifferences CompareRegistrySnapshots(Lines older, Lines newer, const TextCollator& collator,
                                             const ComparisonProgress& progress) {
  Lines olderOnly, newerOnly;
  Unpaired(Sorted(std::move(older), collator), Sorted(std::move(newer), collator), collator, true, progress,
           olderOnly, newerOnly);
  std::reverse(newerOnly.begin(), newerOnly.end());  // gathered from the last line up

  Lines newerPaths;
  for (std::string_view line : newerOnly) newerPaths.push_back(PathAndData(line).first);
  // After the reversal the index numbers the newer lines from the last up, so among equal paths
  // the one sorting last is matched first.
  PathIndex index(newerPaths, collator);
  SnapshotDifferences differences;
  for (std::string_view line : olderOnly) {
    auto [path, data] = PathAndData(line);
    (index.Take(path) ? differences.changed : differences.removed).push_back(std::string(path) + "=" + std::string(data));
  }
  for (size_t k = 0; k < newerOnly.size(); ++k) {
    if (index.Taken(k)) continue;
    auto [path, data] = PathAndData(newerOnly[k]);
    differences.added.push_back(std::string(path) + "=" + std::string(data));
  }
  return differences;
}

}  // namespace nx
