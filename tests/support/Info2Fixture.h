#pragma once
// Recycle-bin index files for tests: a header, then records.
#include <cstdint>
#include <string>

#include "cleaners/files/RecycleBinIndex.h"

namespace nx::test {

inline const std::string kInfo2Header(20, 'h');

inline std::string LittleEndian(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> 8 * i & 0xFF);
  return out;
}

// A record of the given size: the path, NUL-padded, then the record number.
inline std::string Info2Entry(const std::string& path, std::uint32_t number, size_t size = kInfo2RecordSize9x) {
  std::string record = path;
  record.resize(260, '\0');
  record += LittleEndian(number, 4);
  record.resize(size, 'x');
  return record;
}

// What Windows XP writes: the header with its version 5 and record size, and
// records of the ANSI path, number, drive, deletion time, size and the path
// in UTF-16.
inline const std::string kInfo2HeaderXp = LittleEndian(5, 4) + LittleEndian(0, 8) + LittleEndian(800, 4) +
                                          LittleEndian(0, 4);

inline std::string Info2XpEntry(const std::string& ansiPath, std::uint32_t number, const std::u16string& widePath) {
  std::string record = Info2Entry(ansiPath, number, 264);
  record += LittleEndian(ansiPath.empty() ? 0 : static_cast<unsigned char>(ansiPath[0]) - 'A', 4);
  record += LittleEndian(0x01C6F0A1B2C3D4E5, 8) + LittleEndian(4096, 4);
  for (char16_t unit : widePath) record += LittleEndian(unit, 2);
  record.resize(kInfo2RecordSizeXp, '\0');
  return record;
}

}  // namespace nx::test
