#include "cleaners/files/DuplicateGrouping.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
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
  // For threads that set bits of one set at the same time.
  void SetShared(size_t bit) {
    std::atomic_ref(words_[bit / 64]).fetch_or(std::uint64_t{1} << (bit % 64), std::memory_order_relaxed);
  }

private:
  std::vector<std::uint64_t> words_;
};

bool Plain(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c != ';' && (c & 0x80) == 0; });
}

// A long list is read and its parts sorted by two threads, each on its own
// share; a short one on the calling thread alone.
size_t ThreadsFor(size_t lines) {
  return lines >= (size_t{1} << 16) && std::thread::hardware_concurrency() > 1 ? 2 : 1;
}

// Calls handle(begin, end) for ranges that together cover 0 to count, one
// per thread.
void InShares(size_t count, const std::function<void(size_t begin, size_t end)>& handle) {
  const size_t threads = ThreadsFor(count);
  if (threads == 1) return handle(0, count);
  RunJobs(
      threads, threads, [&](size_t t) { handle(count * t / threads, count * (t + 1) / threads); },
      std::chrono::milliseconds(50), [] {});
}

// Only lines that can share a key with another line, or sort between two
// lines that do, need the locale's sort. The collator orders by the letters'
// base weights first, over the whole line, so lines with equal keys and a
// line that sorts between two of them have keys of the same base weights.
// With plain names (ASCII, no ";") that is the same key but for case, and but
// for a "-" or "'", which may weigh nothing: the loose key. A name outside
// ASCII may weigh like other letters; but unless it may weigh like a ";",
// the first two ";" of two keys of the same base weights stand after names
// of the same base weights, and what follows, digits and ";" and a sign that
// weighs nothing, gives the same size and time. So a line is told apart by
// its loose key, or by its size and time where a name outside ASCII has
// that size and time. A line that shares neither with another drops out,
// and each loose key, and each size and time, is sorted on its own. A name
// that may weigh like a ";" could stand beside any line: with one among
// them, every other candidate is sorted as one list.
struct Candidates {
  std::vector<std::uint32_t> positions;  // in walk order within each part
  std::vector<std::uint32_t> parts;      // where each part ends
};

// The hash of a loose key, given byte by byte. Case is folded by setting
// bit 5 of every byte, which also folds a few signs such as "[" into "{":
// that merely keeps more lines in.
class LooseKeyHash {
public:
  void Add(char c) {
    if (c == '-' || c == '\'') return;
    word_ = word_ << 8 | (static_cast<unsigned char>(c) | 0x20u);
    if (++filled_ == 8) {
      hash_ = (hash_ ^ word_) * 0x9E3779B97F4A7C15u;
      hash_ ^= hash_ >> 32;
      word_ = filled_ = 0;
    }
  }
  // No folded byte is zero, so the last word's length is in its value.
  std::uint64_t Value() const {
    const std::uint64_t hash = (hash_ ^ word_) * 0xC2B2AE3D27D4EB4Fu;
    return hash ^ hash >> 29;
  }

private:
  std::uint64_t hash_ = 0, word_ = 0;
  unsigned filled_ = 0;
};

// The hash of the loose key of a line whose name is plain; nullopt for a
// name that is not.
std::optional<std::uint64_t> LooseHashOfPlainLine(std::string_view line, size_t nameLength) {
  if (!Plain(line.substr(0, nameLength))) return std::nullopt;
  LooseKeyHash hash;
  // The name, four ";" and the digits of size and time, then ";;;".
  for (size_t k = 0, semicolons = 0; line[k] != ';' || ++semicolons < 5; ++k) hash.Add(line[k]);
  return hash.Value();
}

std::uint64_t SizeTimeHash(std::string_view line, size_t nameLength) {
  size_t at = nameLength + 2;
  std::uint64_t size = 0, time = 0;
  for (; line[at] != ';'; ++at) size = size * 10 + static_cast<std::uint64_t>(line[at] - '0');
  at += line[at + 2] == '-' ? 3 : 2;
  for (; line[at] != ';'; ++at) time = time * 10 + static_cast<std::uint64_t>(line[at] - '0');
  std::uint64_t mixed = size * 0x9E3779B97F4A7C15u ^ time * 0xC2B2AE3D27D4EB4Fu;
  return mixed ^ mixed >> 29;
}

Candidates FindCandidates(const DuplicateLines& lines, const TextCollator& collator) {
  // Keys are told apart by slots of a bit set, eight to sixteen per line,
  // and sorted in parts of about eight lines (more beyond 262,144 lines):
  // lines that share a slot or a part by chance merely get sorted together.
  // Each line's text is read once for its slot, twice when some name is
  // outside ASCII.
  const size_t slots = std::min(std::bit_ceil(std::max<size_t>(64, lines.size() * 8)), size_t{1} << 31);
  constexpr std::uint32_t kUnplaced = UINT32_MAX;
  std::vector<std::uint32_t> slotOf(lines.size());
  auto slot = [&](std::uint64_t hash) { return static_cast<std::uint32_t>(hash & (slots - 1)); };
  std::atomic<bool> placed{true}, mixed{false};
  {
    // The sizes and times of the names outside ASCII.
    BitSet unplainTimes(slots);
    InShares(lines.size(), [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) {
        const std::string_view line = lines.Line(i), name = line.substr(0, lines.NameLength(i));
        if (const std::optional<std::uint64_t> hash = LooseHashOfPlainLine(line, name.size())) {
          slotOf[i] = slot(*hash);
        } else if (collator.MayWeighLikeASemicolon(name)) {
          slotOf[i] = kUnplaced;
          placed.store(false, std::memory_order_relaxed);
        } else {
          slotOf[i] = slot(SizeTimeHash(line, name.size()));
          unplainTimes.SetShared(slotOf[i]);
          mixed.store(true, std::memory_order_relaxed);
        }
      }
    });
    if (mixed)
      InShares(lines.size(), [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
          const std::string_view line = lines.Line(i), name = line.substr(0, lines.NameLength(i));
          if (!Plain(name)) continue;
          const std::uint32_t s = slot(SizeTimeHash(line, name.size()));
          if (unplainTimes.Test(s)) slotOf[i] = s;
        }
      });
  }
  Candidates candidates;
  // Each line's part, two bytes where its slot took four, so that the
  // candidates' list can be made once the slots are gone.
  constexpr std::uint16_t kDropped = UINT16_MAX;
  const size_t partCount =
      placed ? std::min(std::bit_ceil(std::max<size_t>(1, lines.size() / 8)), size_t{1} << 15) : 1;
  std::vector<std::uint16_t> partOf;
  {
    BitSet shared(slots);
    {
      BitSet seen(slots);
      for (std::uint32_t s : slotOf)
        if (s != kUnplaced) {
          if (seen.Test(s)) shared.Set(s);
          seen.Set(s);
        }
    }
    auto candidate = [&](size_t i) { return slotOf[i] == kUnplaced || shared.Test(slotOf[i]); };
    if (!placed) {
      // One part: its lines take the place of the slots, which are read
      // before they are written over.
      size_t count = 0;
      for (size_t i = 0; i < lines.size(); ++i)
        if (candidate(i)) slotOf[count++] = static_cast<std::uint32_t>(i);
      slotOf.resize(count);
      candidates.positions = std::move(slotOf);
      candidates.parts = {static_cast<std::uint32_t>(count)};
      return candidates;
    }
    partOf.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
      partOf[i] = candidate(i) ? static_cast<std::uint16_t>(slotOf[i] & (partCount - 1)) : kDropped;
  }
  std::vector<std::uint32_t>().swap(slotOf);
  // Counted first, then each put in its place: a counting sort by part.
  candidates.parts.assign(partCount, 0);
  size_t count = 0;
  for (std::uint16_t part : partOf)
    if (part != kDropped) {
      ++candidates.parts[part];
      ++count;
    }
  std::uint32_t end = 0;
  for (std::uint32_t& size : candidates.parts) size = end += size;
  candidates.positions.resize(count);
  for (size_t i = lines.size(); i-- > 0;)
    if (partOf[i] != kDropped) candidates.positions[--candidates.parts[partOf[i]]] = static_cast<std::uint32_t>(i);
  // Each part's place now holds its start; the next one's is its end.
  candidates.parts.erase(candidates.parts.begin());
  candidates.parts.push_back(static_cast<std::uint32_t>(count));
  return candidates;
}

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
    if (part.size() > 1) collator.SortPositions(part, text);
    for (size_t i = begin; i < end;) {
      const std::string_view key = lines.Key(order[i]);
      size_t j = i + 1;
      while (j < end && lines.Key(order[j]) == key) ++j;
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
  Candidates candidates = FindCandidates(lines, collator);
  std::vector<std::uint32_t>& order = candidates.positions;
  const std::vector<std::uint32_t>& parts = candidates.parts;
  const size_t total = lines.size();
  auto text = [&](std::uint32_t i) { return lines.Line(i); };

  // The parts in as many shares as there are threads, of about as many
  // lines each; each share's groups move to the front of its lines, and
  // then behind those of the shares before it.
  const size_t threads = ThreadsFor(order.size());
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
