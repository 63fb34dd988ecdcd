#include "cleaners/files/DuplicateContent.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <tuple>

#include "core/ContentHash.h"
#include "services/ParallelJobs.h"

namespace nx {
namespace {

// Most files are no longer than one block: they are read once, whole. Opening
// a file costs more than reading a block of it.
constexpr std::uint64_t kHead = 64 * 1024;
constexpr size_t kBlock = 64 * 1024;

// As many bytes as the file gives, up to size.
size_t ReadFull(FileReader& reader, char* buffer, size_t size) {
  size_t got = 0;
  while (got < size) {
    size_t count = reader.Read(buffer + got, size - got);
    if (count == 0) break;
    got += count;
  }
  return got;
}

struct Entry {
  std::uint64_t size = 0;
  ContentDigest digest;
  size_t file = 0;
  FileIdentity identity;  // asked while the first block is read
  auto Key() const { return std::tie(size, digest); }
};

// Sorted by size and digest, without the entries no other one shares them with.
void KeepShared(std::vector<Entry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.size, a.digest, a.file) < std::tie(b.size, b.digest, b.file);
  });
  std::vector<Entry> shared;
  for (size_t i = 0; i < entries.size();) {
    size_t j = i + 1;
    while (j < entries.size() && entries[j].Key() == entries[i].Key()) ++j;
    if (j - i > 1)
      shared.insert(shared.end(), entries.begin() + static_cast<std::ptrdiff_t>(i),
                    entries.begin() + static_cast<std::ptrdiff_t>(j));
    i = j;
  }
  entries = std::move(shared);
}

// One name of each file, the one whose path comes first: a hard link has the
// content of its file because it is that file, and removing it frees nothing.
void DropSecondNames(const std::vector<ContentFile>& found, std::vector<Entry>& entries) {
  // A file with one name sorts alone: its place is its own.
  auto key = [&](const Entry& e) {
    return std::make_tuple(e.size, e.identity.links > 1, e.identity.volume,
                           e.identity.links > 1 ? e.identity.file : e.file, std::string_view(found[e.file].path));
  };
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return b.identity.SameFile(a.identity); }),
                entries.end());
}

// Files are read on a few threads; the progress is told and Stop asked on
// the calling thread, every so often.
class Reading {
public:
  Reading(FileSystem& files, const ContentProgress& progress) : files_(files), progress_(progress) {}

  // Each entry's digest of its first `limit(size)` bytes, and with `identify`
  // which file it is; those that cannot be read so, or were not read to
  // their end before a stop, leave.
  template <class Limit>
  void Digest(const std::vector<ContentFile>& found, std::vector<Entry>& entries, Limit limit, bool identify) {
    for (const Entry& entry : entries) total_ += limit(entry.size);
    std::vector<std::optional<Entry>> digested(entries.size());
    Run(entries.size(), [&](size_t i) {
      digested[i] = DigestOf(found[entries[i].file], entries[i], limit(entries[i].size), identify);
    });
    entries.clear();
    for (const std::optional<Entry>& entry : digested)
      if (entry) entries.push_back(*entry);
  }

private:
  static constexpr size_t kReaders = 4;
  static constexpr std::chrono::milliseconds kPeriod{100};

  bool Asked() {
    if (!stopped_ && progress_.between && progress_.between(read_, total_)) stopped_ = true;
    return stopped_;
  }

  // Asked before the jobs begin, so that a stop pressed before them reads
  // nothing more, and once they have ended, so that the bytes read show.
  void Run(size_t count, const std::function<void(size_t)>& job) {
    if (Asked()) return;
    RunJobs(count, kReaders, job, kPeriod, [this] { Asked(); });
    Asked();
  }

  // A file read to its end must still have the size it was found with. The
  // file is asked which it is while it is open: opening it again would cost
  // more than reading it.
  std::optional<Entry> DigestOf(const ContentFile& file, Entry entry, std::uint64_t limit, bool identify) {
    if (stopped_) return std::nullopt;
    std::unique_ptr<FileReader> reader = files_.OpenForReading(file.path);
    if (!reader) return std::nullopt;
    if (identify) {
      std::optional<FileIdentity> identity = reader->Identity();
      if (!identity) return std::nullopt;
      entry.identity = *identity;
    }
    const size_t blockSize = static_cast<size_t>(std::min<std::uint64_t>(limit, kBlock));
    std::unique_ptr<char[]> block(new char[blockSize]);
    ContentHasher hasher;
    for (std::uint64_t left = limit; left > 0;) {
      if (stopped_) return std::nullopt;
      size_t got = ReadFull(*reader, block.get(), static_cast<size_t>(std::min<std::uint64_t>(left, blockSize)));
      if (got == 0) return std::nullopt;
      hasher.Add(block.get(), got);
      read_ += got;
      left -= got;
    }
    char more = 0;
    if (limit == file.size && reader->Read(&more, 1) != 0) return std::nullopt;
    entry.digest = hasher.Digest();
    return entry;
  }

  FileSystem& files_;
  const ContentProgress& progress_;
  std::atomic<std::uint64_t> read_{0};
  std::uint64_t total_ = 0;
  std::atomic<bool> stopped_{false};
};

}  // namespace

ContentGroups GroupByContent(FileSystem& files, const std::vector<ContentFile>& found,
                             const ContentProgress& progress) {
  std::vector<Entry> entries;
  for (size_t i = 0; i < found.size(); ++i)
    if (found[i].size > 0) entries.push_back({.size = found[i].size, .digest = {}, .file = i, .identity = {}});
  KeepShared(entries);

  Reading reading(files, progress);
  reading.Digest(
      found, entries, [](std::uint64_t size) { return std::min(size, kHead); }, true);
  KeepShared(entries);
  // Files no longer than the first block are done; the rest are read whole.
  auto small = std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return e.size <= kHead; });
  std::vector<Entry> large(small, entries.end());
  entries.erase(small, entries.end());
  reading.Digest(
      found, large, [](std::uint64_t size) { return size; }, false);
  entries.insert(entries.end(), large.begin(), large.end());
  KeepShared(entries);
  DropSecondNames(found, entries);
  KeepShared(entries);

  ContentGroups groups;
  for (size_t i = 0; i < entries.size();) {
    std::vector<size_t> group;
    size_t j = i;
    for (; j < entries.size() && entries[j].Key() == entries[i].Key(); ++j) group.push_back(entries[j].file);
    groups.push_back(std::move(group));
    i = j;
  }
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
  return groups;
}

bool SameBytes(FileSystem& files, std::string_view a, std::string_view b) {
  std::unique_ptr<FileReader> first = files.OpenForReading(a), second = files.OpenForReading(b);
  if (!first || !second) return false;
  std::vector<char> one(kBlock), two(kBlock);
  for (;;) {
    size_t got = ReadFull(*first, one.data(), kBlock);
    if (ReadFull(*second, two.data(), kBlock) != got ||
        !std::equal(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(got), two.begin()))
      return false;
    if (got == 0) return true;
  }
}

}  // namespace nx
