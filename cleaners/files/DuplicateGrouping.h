#pragma once
// Duplicate files: the working list of the scan and the groups formed from it.
// Two files are duplicates when name, size and last-write time are the same;
// their contents are never read.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextCollation.h"

namespace nx {

// One line per file, "Name;;Size;;Time;;;Folder"; the key of a line is what
// stands before ";;;". A disk holds millions of files, so the lines lie one
// after another in large blocks that never move, and each has one 8-byte
// record: where it starts and how long its name is. It ends where the next
// line of its block begins.
class DuplicateLines {
public:
  void Add(std::string_view name, std::uint64_t size, std::int32_t time, std::string_view folder);
  size_t size() const { return records_.size(); }
  std::string_view Line(size_t i) const;
  size_t NameLength(size_t i) const { return records_[i] & kNameMask; }
  std::string_view Name(size_t i) const { return Line(i).substr(0, NameLength(i)); }
  // Everything before ";;;".
  std::string_view Key(size_t i) const;
  std::uint64_t Size(size_t i) const;
  std::int32_t Time(size_t i) const;
  std::string_view Folder(size_t i) const { return Line(i).substr(Key(i).size() + 3); }
  // Lines read in no order wait for memory: these start fetching what Line
  // will read, the record first, its text once the record is there.
  void PrefetchRecord(size_t i) const { __builtin_prefetch(&records_[i]); }
  void PrefetchText(size_t i) const { __builtin_prefetch(blocks_[BlockOf(i)].data() + OffsetOf(i)); }

private:
  static constexpr unsigned kNameBits = 16, kOffsetBits = 20;
  static constexpr std::uint64_t kNameMask = (1u << kNameBits) - 1;
  static constexpr size_t kBlock = size_t{1} << kOffsetBits;
  size_t BlockOf(size_t i) const { return records_[i] >> (kNameBits + kOffsetBits); }
  size_t OffsetOf(size_t i) const { return (records_[i] >> kNameBits) & (kBlock - 1); }

  std::vector<std::string> blocks_;
  std::vector<std::uint64_t> records_;
};

struct DuplicateGroup {
  std::string name;
  std::uint64_t size = 0;
  std::int32_t time = 0;             // packed DOS date and time
  std::vector<std::string> folders;  // with their "\", in sorted order
};

// The groups as runs of line positions; a group is made from its lines only
// when asked for, so the lines must outlive it.
class DuplicateGroups {
public:
  DuplicateGroups(const DuplicateLines& lines, std::vector<std::uint32_t> copies, std::vector<std::uint32_t> ends)
      : lines_(&lines), copies_(std::move(copies)), ends_(std::move(ends)) {}
  size_t size() const { return ends_.size(); }
  DuplicateGroup operator[](size_t g) const;

  class Iterator {
  public:
    Iterator(const DuplicateGroups& groups, size_t g) : groups_(&groups), g_(g) {}
    DuplicateGroup operator*() const { return (*groups_)[g_]; }
    Iterator& operator++() {
      ++g_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return g_ == other.g_; }

  private:
    const DuplicateGroups* groups_;
    size_t g_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

private:
  const DuplicateLines* lines_;
  std::vector<std::uint32_t> copies_;  // the groups' lines, one group after another
  std::vector<std::uint32_t> ends_;    // where each group's lines end in copies_
};

// Called with the lines handled so far and the total whenever the lines left
// are a multiple of 100; for a long list, whose parts two threads sort, every
// so often instead, and once at the end. Always on the calling thread.
using GroupingProgress = std::function<void(size_t handled, size_t total)>;

// The groups, in the order in which runs of equal keys follow each other when
// the lines are sorted by the collator, each folder in that order too. Keys
// compare exactly, case included, so a name that differs only in case can
// separate the copies of the other spelling.
DuplicateGroups GroupDuplicates(const DuplicateLines& lines, const TextCollator& collator,
                                const GroupingProgress& progress);

}  // namespace nx
