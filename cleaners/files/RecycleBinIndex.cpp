#include "cleaners/files/RecycleBinIndex.h"

#include <algorithm>

#include "core/Unicode.h"

namespace nx {
namespace {

constexpr size_t kHeaderSize = 20;
constexpr size_t kPathSize = 260;
// After the path, record number, drive, deletion time and size.
constexpr size_t kWidePathAt = 280;
constexpr size_t kWidePathSize = 520;

// The UTF-16 path of an XP record, up to its first NUL.
std::string WidePath(std::string_view record) {
  if (record.size() < kWidePathAt + kWidePathSize) return {};
  std::u16string path = Utf16FromBytes(record.substr(kWidePathAt, kWidePathSize), false);
  path.resize(std::min(path.find(u'\0'), path.size()));
  return Utf16ToUtf8(path);
}

}  // namespace

std::vector<Info2Record> ReadInfo2(std::string_view bytes, size_t recordSize) {
  std::vector<Info2Record> records;
  if (recordSize < kInfo2RecordSize9x) return records;
  for (size_t at = kHeaderSize; at <= bytes.size() && bytes.size() - at >= recordSize; at += recordSize) {
    std::string_view path = bytes.substr(at, kPathSize);
    if (path.front() == '\0') continue;
    path = path.substr(0, std::min(path.find('\0'), path.size()));
    const auto low = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at + kPathSize]) |
                                                static_cast<unsigned char>(bytes[at + kPathSize + 1]) << 8);
    records.push_back({std::string(path), static_cast<std::int16_t>(low), WidePath(bytes.substr(at, recordSize))});
  }
  return records;
}

std::string RecycledCopyPath(char drive, std::string_view originalPath, std::int16_t number) {
  // rfind answers npos when there is no folder, and npos + 1 is the start.
  std::string_view name = originalPath.substr(originalPath.rfind('\\') + 1);
  size_t dot = name.rfind('.');
  std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  return std::string(1, drive) + ":\\recycled\\D" + drive + std::to_string(number) + std::string(extension);
}

}  // namespace nx
