#pragma once
// Recycle-bin index files for tests: a header, then records.
#include <cstdint>
#include <string>

#include "cleaners/files/RecycleBinIndex.h"

namespace nx::test {

inline const std::string kInfo2Header(20, 'h');

// A record of the given size: the path, NUL-padded, then the record number.
inline std::string Info2Entry(const std::string& path, std::uint32_t number, size_t size = kInfo2RecordSize9x) {
  std::string record = path;
  record.resize(260, '\0');
  for (int shift = 0; shift < 32; shift += 8) record += static_cast<char>(number >> shift & 0xFF);
  record.resize(size, 'x');
  return record;
}

}  // namespace nx::test
