#pragma once
// The snapshot files of disks (".ndsf") and of the registry (".nrsf"): a magic
// line, the bracketed time of creation in the user's formats, then one line
// per file or value, sorted in the user's order. ANSI text, CR LF lines.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTimeFormat.h"
#include "core/FileSystem.h"
#include "core/TextCollation.h"

namespace nx {

inline constexpr std::string_view kDiskSnapshotMagic = "[NEATRIX! DISK SNAPSHOT FILE - DO NOT ALTER]";
inline constexpr std::string_view kRegistrySnapshotMagic = "[NEATRIX! REGISTRY SNAPSHOT FILE - DO NOT ALTER]";

// Sorts the lines in the user's order and writes the file in one step; false
// when it cannot be written.
bool WriteSnapshotFile(FileSystem& files, const AnsiCodec& codec, const std::string& path, std::string_view magic,
                       DateTime created, const LocaleFormats& formats, std::vector<std::string> lines,
                       const TextCollator& collator);

// The first line of a file, without its line end; nullopt when the file cannot
// be read.
std::optional<std::string> ReadFirstLine(FileSystem& files, const AnsiCodec& codec, const std::string& path);
// The second line: the bracketed creation time shown in the summaries; empty
// when there is none.
std::string ReadSnapshotStamp(FileSystem& files, const AnsiCodec& codec, const std::string& path);

// A whole snapshot in memory: its text and views of its lines after the two
// heading lines.
struct SnapshotContents {
  std::unique_ptr<const std::string> text;  // on the heap: the views outlive moves
  std::string magic, stamp;  // the first two lines
  std::vector<std::string_view> lines;
};
// nullopt when the file cannot be read. Lines end at CR LF, LF or CR.
std::optional<SnapshotContents> ReadSnapshotFile(FileSystem& files, const AnsiCodec& codec, const std::string& path);
// The same from the file's text, already converted from ANSI.
SnapshotContents ParseSnapshot(std::string text);

// The creation time of the stamp: the text between the brackets, read with the
// user's formats; nullopt for anything else.
std::optional<DateTime> StampTime(std::string_view stamp, const LocaleFormats& formats);

}  // namespace nx
