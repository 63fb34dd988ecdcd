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
    std::uint32_t hash, index;
  };
  std::vector<size_t> candidates;
  std::vector<Bucket> buckets;
  buckets.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view name = lines.Name(i);
    bool plain = std::all_of(name.begin(), name.end(), [](char c) { return c != ';' && (c & 0x80) == 0; });
    if (!plain) {
      candidates.push_back(i);
      continue;
    }
    // Lines that share a bucket by chance merely get sorted too.
    std::uint64_t mixed = lines.Size(i) * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(std::llabs(lines.Time(i)));
    buckets.push_back({static_cast<std::uint32_t>(mixed ^ mixed >> 32), static_cast<std::uint32_t>(i)});
  }
  std::sort(buckets.begin(), buckets.end(),
            [](const Bucket& a, const Bucket& b) { return a.hash != b.hash ? a.hash < b.hash : a.index < b.index; });
  for (size_t i = 0; i < buckets.size();) {
    size_t j = i + 1;
    while (j < buckets.size() && buckets[j].hash == buckets[i].hash) ++j;
    if (j - i > 1)
      for (size_t k = i; k < j; ++k) candidates.push_back(buckets[k].index);
    i = j;
  }
  return candidates;
}

std::uint64_t Digits(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value;
}

}  // namespace

void DuplicateLines::Add(std::string_view name, std::uint64_t size, std::int32_t time, std::string_view folder) {
  buffer_.assign(name);
  buffer_ += ";;";
  buffer_ += std::to_string(size);
  buffer_ += ";;";
  buffer_ += std::to_string(time);
  buffer_ += ";;;";
  buffer_ += folder;
  lines_.Add(buffer_);
  nameLengths_.push_back(static_cast<std::uint32_t>(name.size()));
}

std::string_view DuplicateLines::Key(size_t i) const {
  std::string_view line = Line(i);
  return line.substr(0, line.find(";;;", nameLengths_[i] + 2));
}

std::uint64_t DuplicateLines::Size(size_t i) const {
  std::string_view rest = Line(i).substr(nameLengths_[i] + 2);
  return Digits(rest.substr(0, rest.find(';')));
}

std::int32_t DuplicateLines::Time(size_t i) const {
  std::string_view key = Key(i);
  std::string_view time = key.substr(key.rfind(";;") + 2);
  bool negative = time.starts_with('-');
  auto magnitude = static_cast<std::int64_t>(Digits(time.substr(negative ? 1 : 0)));
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::vector<DuplicateGroup> GroupDuplicates(const DuplicateLines& lines, const TextCollator& collator,
                                            const GroupingProgress& progress) {
  std::vector<size_t> order = Candidates(lines);
  // Walk order decides between lines the collator holds equal.
  std::sort(order.begin(), order.end());
  std::vector<std::string_view> texts;
  texts.reserve(order.size());
  for (size_t i : order) texts.push_back(lines.Line(i));
  std::vector<size_t> sorted = collator.StableOrder(texts);
  std::vector<std::string_view>().swap(texts);
  for (size_t& position : sorted) position = order[position];
  order = std::move(sorted);

  const size_t total = lines.size();
  size_t handled = total - order.size();
  auto report = [&] {
    if (progress && (total - handled) % 100 == 0) progress(handled, total);
  };

  std::vector<DuplicateGroup> groups;
  for (size_t i = 0; i < order.size();) {
    size_t first = order[i];
    size_t j = i + 1;
    while (j < order.size() && lines.Key(order[j]) == lines.Key(first)) ++j;
    if (j - i > 1) {
      DuplicateGroup group{.name = std::string(lines.Name(first)),
                           .size = lines.Size(first),
                           .time = lines.Time(first),
                           .folders = {}};
      for (size_t k = i; k < j; ++k) group.folders.emplace_back(lines.Folder(order[k]));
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
