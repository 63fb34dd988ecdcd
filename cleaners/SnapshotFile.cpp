/*
 * Writes and reads snapshot files as whole texts. Writing orders the lines by index with the
 * collator, builds one buffer of magic line, bracketed stamp and lines, and writes it in one call;
 * reading converts from ANSI, splits the text into line views and strips the two heading lines.
 * The heading readers read only the first 64 KiB.
 */
#include "cleaners/SnapshotFile.h"

#include <algorithm>
#include <cstring>

namespace nx {
namespace {

// Enough for the two heading lines of any snapshot.
constexpr size_t kHeadingBytes = 64 * 1024;

// The next position of c at or after from; the text's size when none.
size_t Next(std::string_view text, size_t from, char c) {
  const void* found = from < text.size() ? std::memchr(text.data() + from, c, text.size() - from) : nullptr;
  return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

// Splits at CR LF, LF or CR; a last line end adds no empty line. Snapshots
// of whole disks come through here, so both ends are looked for with memchr.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A guess from the LF count; a file with CR-only ends has more lines and the vector grows.
  lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  size_t start = 0, cr = Next(text, 0, '\r'), lf = Next(text, 0, '\n');
  while (start < text.size()) {
    // Only an end already passed is searched again, from the new start, so each scan covers the
    // text once.
    if (cr < start) cr = Next(text, start, '\r');
    if (lf < start) lf = Next(text, start, '\n');
    size_t end = std::min(cr, lf);
    lines.push_back(text.substr(start, end - start));
    // CR directly followed by LF is one end: "a\r\nb" gives a and b, "a\r\rb" gives a, an empty
    // line and b.
    start = end + (end == cr && end + 1 == lf ? 2 : 1);
  }
  return lines;
}

std::vector<std::string_view> HeadingLines(FileSystem& files, const AnsiCodec& codec, const std::string& path,
                                           std::string& text) {
  // Heading lines reaching past the limit come back cut.
  std::optional<std::string> bytes = files.ReadFile(path, kHeadingBytes);
  if (!bytes) return {};
  // text holds the storage the returned views point into.
  text = codec.FromAnsi(std::move(*bytes));
  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

}  // namespace

bool WriteSnapshotFile(FileSystem& files, const AnsiCodec& codec, const std::string& path, std::string_view magic,
                       DateTime created, const LocaleFormats& formats, std::vector<std::string> lines,
                       const TextCollator& collator) {
  // Computed from views into lines before any line is emptied.
  const std::vector<size_t> order = collator.StableOrder(std::vector<std::string_view>(lines.begin(), lines.end()));
  std::string text(magic);
  text += "\r\n[" + DateTimeText(created, formats) + "]\r\n";
  size_t size = text.size();
  for (const std::string& line : lines) size += line.size() + 2;
  text.reserve(size);
  for (size_t k : order) {
    text += lines[k];
    text += "\r\n";
    // Each line's buffer is freed once copied, so memory peaks near one copy of the text plus the
    // lines left.
    std::string().swap(lines[k]);
  }
  return files.WriteWholeFile(path, codec.ToAnsi(text));
}

std::optional<std::string> ReadFirstLine(FileSystem& files, const AnsiCodec& codec, const std::string& path) {
  std::string text;
  std::vector<std::string_view> lines = HeadingLines(files, codec, path, text);
  // With no lines, a file that exists, such as an empty one, gives an empty first line; one that
  // does not exist gives nullopt.
  if (lines.empty()) return files.FileExists(path) ? std::optional<std::string>("") : std::nullopt;
  return std::string(lines[0]);
}

std::string ReadSnapshotStamp(FileSystem& files, const AnsiCodec& codec, const std::string& path) {
  std::string text;
  std::vector<std::string_view> lines = HeadingLines(files, codec, path, text);
  return lines.size() > 1 ? std::string(lines[1]) : std::string();
}

std::optional<SnapshotContents> ReadSnapshotFile(FileSystem& files, const AnsiCodec& codec, const std::string& path) {
  std::optional<std::string> bytes = files.ReadFile(path, SIZE_MAX);
  if (!bytes) return std::nullopt;
  return ParseSnapshot(codec.FromAnsi(std::move(*bytes)));
}

SnapshotContents ParseSnapshot(std::string text) {
  SnapshotContents contents;
  contents.text = std::make_unique<const std::string>(std::move(text));
  contents.lines = SplitLines(*contents.text);
  // With fewer than two lines, magic or stamp stays empty.
  size_t heading = std::min<size_t>(2, contents.lines.size());
  if (heading > 0) contents.magic = contents.lines[0];
  if (heading > 1) contents.stamp = contents.lines[1];
  contents.lines.erase(contents.lines.begin(), contents.lines.begin() + static_cast<std::ptrdiff_t>(heading));
  return contents;
}

std::optional<DateTime> StampTime(std::string_view stamp, const LocaleFormats& formats) {
  if (stamp.size() < 2 || stamp.front() != '[' || stamp.back() != ']') return std::nullopt;
  return ParseDateTimeText(stamp.substr(1, stamp.size() - 2), formats);
}

}  // namespace nx
