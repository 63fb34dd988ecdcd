#include "cleaners/files/DuplicateGrouping.h"

#include <algorithm>
#include <cstdlib>

namespace nx {
namespace {

// Only lines that can share a key with another line, or sort between two
// lines that do, need the locale's sort. The collator orders by the letters'
// base weights first, over the whole line; two keys whose base weights agree
// up to their ";;;" have the same size and time, since digits and ";" weigh
// differently from everything else and a "-" may weigh nothing. So a line
// whose size and time (sign dropped) no other line has can neither form a
// group nor come between the copies of one: it drops out unsorted. A name with
// ";" or outside ASCII may weigh like those separators and always stays in.
std::vector<size_t> Candidates(const DuplicateLines& lines) {
  struct Bucket {
    std::uint64_t size;
    std::uint32_t time;
    std::uint32_t index;
  };
  std::vector<size_t> candidates;
  std::vector<Bucket> buckets;
  buckets.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const DuplicateLines::Facts& facts = lines.FactsOf(i);
    std::string_view name = lines.Line(i).substr(0, facts.nameLength);
    bool plain = std::all_of(name.begin(), name.end(), [](char c) { return c != ';' && (c & 0x80) == 0; });
    if (!plain)
      candidates.push_back(i);
    else
      buckets.push_back({facts.size, static_cast<std::uint32_t>(std::llabs(facts.time)), static_cast<std::uint32_t>(i)});
  }
  std::sort(buckets.begin(), buckets.end(), [](const Bucket& a, const Bucket& b) {
    return a.size != b.size ? a.size < b.size : a.time != b.time ? a.time < b.time : a.index < b.index;
  });
  for (size_t i = 0; i < buckets.size();) {
    size_t j = i + 1;
    while (j < buckets.size() && buckets[j].size == buckets[i].size && buckets[j].time == buckets[i].time) ++j;
    if (j - i > 1)
      for (size_t k = i; k < j; ++k) candidates.push_back(buckets[k].index);
    i = j;
  }
  return candidates;
}

}  // namespace

void DuplicateLines::Add(std::string_view name, std::uint64_t size, std::int32_t time, std::string_view folder) {
  buffer_.assign(name);
  buffer_ += ";;";
  buffer_ += std::to_string(size);
  buffer_ += ";;";
  buffer_ += std::to_string(time);
  auto keyLength = static_cast<std::uint32_t>(buffer_.size());
  buffer_ += ";;;";
  buffer_ += folder;
  lines_.Add(buffer_);
  facts_.push_back({size, time, static_cast<std::uint32_t>(name.size()), keyLength});
}

std::vector<DuplicateGroup> GroupDuplicates(const DuplicateLines& lines, const TextCollator& collator,
                                            const GroupingProgress& progress) {
  std::vector<size_t> order = Candidates(lines);
  // Walk order decides between lines the collator holds equal.
  std::sort(order.begin(), order.end());
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return collator.Compare(lines.Line(a), lines.Line(b)) < 0; });

  const size_t total = lines.size();
  size_t handled = total - order.size();
  auto report = [&] {
    if (progress && (total - handled) % 100 == 0) progress(handled, total);
  };
  auto key = [&](size_t i) { return lines.Line(i).substr(0, lines.FactsOf(i).keyLength); };
  auto folder = [&](size_t i) { return std::string(lines.Line(i).substr(lines.FactsOf(i).keyLength + 3)); };

  std::vector<DuplicateGroup> groups;
  for (size_t i = 0; i < order.size();) {
    size_t first = order[i];
    size_t j = i + 1;
    while (j < order.size() && key(order[j]) == key(first)) ++j;
    if (j - i > 1) {
      const DuplicateLines::Facts& facts = lines.FactsOf(first);
      DuplicateGroup group{.name = std::string(lines.Line(first).substr(0, facts.nameLength)),
                           .size = facts.size,
                           .time = facts.time,
                           .folders = {}};
      for (size_t k = i; k < j; ++k) group.folders.push_back(folder(order[k]));
      groups.push_back(std::move(group));
    }
    for (; i < j; ++i) {
      ++handled;
      report();
    }
  }
  return groups;
}

}  // namespace nx
