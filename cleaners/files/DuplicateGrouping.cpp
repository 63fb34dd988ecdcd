#include "cleaners/files/DuplicateGrouping.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <thread>
#include <utility>

#include "services/ParallelJobs.h"

namespace nx {
namespace {

std::uint64_t Digits(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value;
}

// One bit per slot, a byte per eight lines.
class BitSet {
public:
  explicit BitSet(size_t bits) : words_((bits + 63) / 64) {}
  bool Test(size_t bit) const { return words_[bit / 64] >> (bit % 64) & 1; }
  void Set(size_t bit) { words_[bit / 64] |= std::uint64_t{1} << (bit % 64); }

private:
  std::vector<std::uint64_t> words_;
};

bool Plain(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c != ';' && (c & 0x80) == 0; });
}

// Only lines that can share a key with another line, or sort between two
// lines that do, need the locale's sort. The collator orders by the letters'
// base weights first, over the whole line; two keys whose base weights agree
// up to their ";;;" have the same size and time, since digits and ";" weigh
// differently from everything else and a "-" may weigh nothing. So a line
// whose size and time (sign dropped) no other line has can neither form a
// group nor come between the copies of one: it drops out unsorted; and lines
// of different sizes or times never come between each other's copies, so
// each size and time can be sorted on its own. A name with ";" or outside
// ASCII may weigh like those separators: such lines always stay in, and with
// one among them every candidate is sorted as one list.
struct Candidates {
  std::vector<std::uint32_t> positions;  // in walk order within each part
  std::vector<std::uint32_t> parts;      // where each part ends; one part when some name is not plain
  bool plain = true;                     // every name
};

Candidates FindCandidates(const DuplicateLines& lines) {
  // Sizes and times are told apart by slots of a bit set, eight to sixteen
  // per line, and sorted in parts of about eight lines: lines that
  // share a slot or a part by chance merely get sorted together.
  const size_t slots = std::bit_ceil(std::max<size_t>(64, lines.size() * 8));
  // The slot of a plain line's size and time, read in one pass; nullopt for
  // a line that is not plain.
  auto slot = [&](size_t i) -> std::optional<size_t> {
    const std::string_view line = lines.Line(i);
    const size_t nameLength = lines.NameLength(i);
    if (!Plain(line.substr(0, nameLength))) return std::nullopt;
    size_t at = nameLength + 2;
    std::uint64_t size = 0, time = 0;
    for (; line[at] != ';'; ++at) size = size * 10 + static_cast<std::uint64_t>(line[at] - '0');
    at += line[at + 2] == '-' ? 3 : 2;
    for (; line[at] != ';'; ++at) time = time * 10 + static_cast<std::uint64_t>(line[at] - '0');
    std::uint64_t mixed = size * 0x9E3779B97F4A7C15u ^ time * 0xC2B2AE3D27D4EB4Fu;
    return static_cast<size_t>((mixed ^ mixed >> 29) & (slots - 1));
  };
  BitSet shared(slots);
  bool allPlain = true;
  {
    BitSet seen(slots);
    for (size_t i = 0; i < lines.size(); ++i) {
      std::optional<size_t> s = slot(i);
      if (!s) {
        allPlain = false;
        continue;
      }
      if (seen.Test(*s)) shared.Set(*s);
      seen.Set(*s);
    }
  }
  const size_t partCount = allPlain ? std::bit_ceil(std::max<size_t>(1, lines.size() / 8)) : 1;
  auto part = [&](size_t i) -> std::optional<size_t> {
    std::optional<size_t> s = slot(i);
    if (!s) return 0;
    if (!shared.Test(*s)) return std::nullopt;
    return *s & (partCount - 1);
  };
  Candidates candidates;
  candidates.plain = allPlain;
  // Counted first, then each put in its place: a counting sort by part.
  candidates.parts.assign(partCount, 0);
  size_t count = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (std::optional<size_t> p = part(i)) {
      ++candidates.parts[*p];
      ++count;
    }
  std::uint32_t end = 0;
  for (std::uint32_t& size : candidates.parts) size = end += size;
  candidates.positions.resize(count);
  for (size_t i = lines.size(); i-- > 0;)
    if (std::optional<size_t> p = part(i)) candidates.positions[--candidates.parts[*p]] = static_cast<std::uint32_t>(i);
  // Each part's place now holds its start; the next one's is its end.
  candidates.parts.erase(candidates.parts.begin());
  candidates.parts.push_back(static_cast<std::uint32_t>(count));
  return candidates;
}

// Sorting is what grouping spends most on, so in a part of plain names the
// lines that can neither join a group nor come between the copies of one are
// set aside first. Lines with equal keys, and a line that sorts between two
// of them, have keys of the same base weights: with plain names that is the
// same letters but for case, and but for a "-" or "'", which may weigh
// nothing. A line whose key no other line of its part shares in that sense
// stays out of the sort.
std::uint64_t LooseKeyHash(std::string_view key) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (char c : key) {
    if (c == '-' || c == '\'') continue;
    hash = (hash ^ static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)) * 0x100000001B3u;
  }
  return hash;
}

// Larger parts, a size and time that very many files share, are sorted
// whole rather than given a list of their own.
constexpr size_t kSiftedPart = 4096;

// Moves the part's lines that share a loose key with another to its front,
// in no particular order; returns how many.
size_t SiftPart(const DuplicateLines& lines, std::span<std::uint32_t> part) {
  struct Loose {
    std::uint64_t hash;
    std::uint32_t position;
  };
  std::array<Loose, kSiftedPart> loose;
  for (size_t k = 0; k < part.size(); ++k) loose[k] = {LooseKeyHash(lines.Key(part[k])), part[k]};
  std::sort(loose.begin(), loose.begin() + static_cast<std::ptrdiff_t>(part.size()),
            [](const Loose& a, const Loose& b) { return a.hash < b.hash; });
  size_t kept = 0;
  for (size_t k = 0; k < part.size(); ++k)
    if ((k > 0 && loose[k - 1].hash == loose[k].hash) || (k + 1 < part.size() && loose[k + 1].hash == loose[k].hash))
      part[kept++] = loose[k].position;
  return kept;
}

// A long list's parts are sorted by two threads, each on its own share; a
// short one's on the calling thread alone.
constexpr size_t kThreadedFrom = 1 << 16;

struct Run {
  std::uint32_t begin, end;  // in the list of candidates
};

// Each part from `first` to `last` sorted, walk order deciding between lines
// the collator holds equal, and its groups' lines moved to the front of the
// lines of these parts, their runs added; `handled` is called once for each
// line. Returns where the groups' lines end.
size_t GroupParts(const DuplicateLines& lines, const TextCollator& collator, Candidates& candidates, size_t first,
                  size_t last, std::vector<Run>& runs, const std::function<void()>& handled) {
  std::vector<std::uint32_t>& order = candidates.positions;
  const std::vector<std::uint32_t>& parts = candidates.parts;
  auto text = [&](std::uint32_t i) { return lines.Line(i); };
  size_t kept = first == 0 ? 0 : parts[first - 1];
  for (size_t p = first, begin = kept; p < last; begin = parts[p++]) {
    const size_t end = parts[p];
    if (p + 2 < last)
      for (size_t k = parts[p + 1]; k < parts[p + 2]; ++k) lines.PrefetchRecord(order[k]);
    if (p + 1 < last)
      for (size_t k = end; k < parts[p + 1]; ++k) lines.PrefetchText(order[k]);
    std::span<std::uint32_t> part = std::span(order).subspan(begin, end - begin);
    size_t sorted = part.size();
    if (candidates.plain && part.size() > 1 && part.size() <= kSiftedPart) {
      sorted = SiftPart(lines, part);
      for (size_t k = sorted; k < part.size(); ++k) handled();
    }
    if (sorted > 1) collator.SortPositions(part.first(sorted), text);
    for (size_t i = begin, sortedEnd = begin + sorted; i < sortedEnd;) {
      const std::string_view key = lines.Key(order[i]);
      size_t j = i + 1;
      while (j < sortedEnd && lines.Key(order[j]) == key) ++j;
      if (j - i > 1) {
        runs.push_back({static_cast<std::uint32_t>(kept), static_cast<std::uint32_t>(kept + j - i)});
        for (size_t k = i; k < j; ++k) order[kept++] = order[k];
      }
      for (; i < j; ++i) handled();
    }
  }
  return kept;
}

}  // namespace

void DuplicateLines::Add(std::string_view name, std::uint64_t size, std::int32_t time, std::string_view folder) {
  if (name.size() > kNameMask || records_.size() >= UINT32_MAX) throw std::length_error("too many or too long names");
  const std::string sizeText = std::to_string(size), timeText = std::to_string(time);
  const size_t length = name.size() + sizeText.size() + timeText.size() + folder.size() + 7;
  // A line longer than a block has one of its own.
  if (blocks_.empty() || blocks_.back().size() + length > kBlock) {
    if (blocks_.size() >> (64 - kNameBits - kOffsetBits)) throw std::length_error("too many lines");
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(length, kBlock));
  }
  std::string& block = blocks_.back();
  records_.push_back(((blocks_.size() - 1) << kOffsetBits | (block.size() & (kBlock - 1))) << kNameBits | name.size());
  block.append(name).append(";;").append(sizeText).append(";;").append(timeText).append(";;;").append(folder);
}

std::string_view DuplicateLines::Line(size_t i) const {
  const std::string& block = blocks_[BlockOf(i)];
  const size_t start = OffsetOf(i);
  const size_t end = i + 1 < records_.size() && BlockOf(i + 1) == BlockOf(i) ? OffsetOf(i + 1) : block.size();
  return std::string_view(block).substr(start, end - start);
}

std::string_view DuplicateLines::Key(size_t i) const {
  std::string_view line = Line(i);
  return line.substr(0, line.find(";;;", (records_[i] & kNameMask) + 2));
}

std::uint64_t DuplicateLines::Size(size_t i) const {
  std::string_view rest = Line(i).substr((records_[i] & kNameMask) + 2);
  return Digits(rest.substr(0, rest.find(';')));
}

std::int32_t DuplicateLines::Time(size_t i) const {
  std::string_view key = Key(i);
  std::string_view time = key.substr(key.rfind(";;") + 2);
  bool negative = time.starts_with('-');
  auto magnitude = static_cast<std::int64_t>(Digits(time.substr(negative ? 1 : 0)));
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

DuplicateGroup DuplicateGroups::operator[](size_t g) const {
  const std::uint32_t begin = g == 0 ? 0 : ends_[g - 1], first = copies_[begin];
  DuplicateGroup group{.name = std::string(lines_->Name(first)),
                       .size = lines_->Size(first),
                       .time = lines_->Time(first),
                       .folders = {}};
  group.folders.reserve(ends_[g] - begin);
  for (std::uint32_t k = begin; k < ends_[g]; ++k) group.folders.emplace_back(lines_->Folder(copies_[k]));
  return group;
}

DuplicateGroups GroupDuplicates(const DuplicateLines& lines, const TextCollator& collator,
                                const GroupingProgress& progress) {
  Candidates candidates = FindCandidates(lines);
  std::vector<std::uint32_t>& order = candidates.positions;
  const std::vector<std::uint32_t>& parts = candidates.parts;
  const size_t total = lines.size();
  auto text = [&](std::uint32_t i) { return lines.Line(i); };

  // The parts in as many shares as there are threads, of about as many
  // lines each; each share's groups move to the front of its lines, and
  // then behind those of the shares before it.
  const size_t threads = order.size() >= kThreadedFrom && std::thread::hardware_concurrency() > 1 ? 2 : 1;
  std::vector<size_t> bounds{0};
  for (size_t t = 1; t < threads; ++t)
    bounds.push_back(static_cast<size_t>(
        std::lower_bound(parts.begin(), parts.end(), order.size() * t / threads) - parts.begin()));
  bounds.push_back(parts.size());
  std::vector<std::vector<Run>> runs(threads);
  std::vector<size_t> kept(threads);
  size_t handled = total - order.size();
  if (threads == 1) {
    kept[0] = GroupParts(lines, collator, candidates, 0, parts.size(), runs[0], [&] {
      ++handled;
      if (progress && (total - handled) % 100 == 0) progress(handled, total);
    });
  } else {
    // Told now and then, from the calling thread.
    std::atomic<size_t> shared{handled};
    RunJobs(
        threads, threads,
        [&](size_t t) {
          size_t mine = 0;
          kept[t] = GroupParts(lines, collator, candidates, bounds[t], bounds[t + 1], runs[t], [&] {
            if (++mine % 1024 == 0) shared += 1024;
          });
        },
        std::chrono::milliseconds(50), [&] {
          if (progress) progress(shared, total);
        });
    if (progress) progress(total, total);
  }
  size_t groupsEnd = kept[0];
  for (size_t t = 1; t < threads; ++t) {
    const size_t from = bounds[t] == 0 ? 0 : parts[bounds[t] - 1];
    std::copy(order.begin() + static_cast<std::ptrdiff_t>(from), order.begin() + static_cast<std::ptrdiff_t>(kept[t]),
              order.begin() + static_cast<std::ptrdiff_t>(groupsEnd));
    for (Run& run : runs[t]) {
      run.begin = static_cast<std::uint32_t>(run.begin - from + groupsEnd);
      run.end = static_cast<std::uint32_t>(run.end - from + groupsEnd);
    }
    runs[0].insert(runs[0].end(), runs[t].begin(), runs[t].end());
    groupsEnd += kept[t] - from;
  }
  order.resize(groupsEnd);
  order.shrink_to_fit();
  std::vector<std::uint32_t>().swap(candidates.parts);
  std::vector<Run>& all = runs[0];

  // The groups in the order of their first lines, as one sorted list has them.
  std::sort(all.begin(), all.end(), [&](const Run& a, const Run& b) { return order[a.begin] < order[b.begin]; });
  std::vector<std::uint32_t> firsts(all.size());
  for (size_t r = 0; r < all.size(); ++r) firsts[r] = order[all[r].begin];
  collator.SortPositions(firsts, text);
  std::vector<std::uint32_t> copies, ends;
  copies.reserve(order.size());
  ends.reserve(all.size());
  for (std::uint32_t first : firsts) {
    const Run& run = *std::lower_bound(all.begin(), all.end(), first,
                                       [&](const Run& r, std::uint32_t position) { return order[r.begin] < position; });
    copies.insert(copies.end(), order.begin() + run.begin, order.begin() + run.end);
    ends.push_back(static_cast<std::uint32_t>(copies.size()));
  }
  return DuplicateGroups(lines, std::move(copies), std::move(ends));
}

}  // namespace nx
