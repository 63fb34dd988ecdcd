#pragma once
// The index file "INFO2" of a drive's recycle bin on Windows 95/98/ME and XP:
// a 20-byte header, then one record per file sent to the bin. Its first 280
// bytes are the same on all of them: the original path (ANSI, NUL-ended, a
// NUL first byte once the file has left the bin) in 260 bytes, the record
// number in the next 4. XP appends the path in UTF-16, 520 bytes more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nx {

inline constexpr size_t kInfo2RecordSize9x = 280;
inline constexpr size_t kInfo2RecordSizeXp = 800;

struct Info2Record {
  std::string path;     // ANSI, as stored; on XP often 8.3 aliases, and "?" for what the code page lacks
  std::int16_t number;  // the low 16 bits, as the recycled copy's name uses them
  std::string widePath;  // XP: the path from its UTF-16 copy, in UTF-8; empty where there is none
};

// The records of the files still in the bin, in file order. Reading ends at
// the first record the file does not hold in full.
std::vector<Info2Record> ReadInfo2(std::string_view bytes, size_t recordSize);

// Where the bin keeps the file: drive + ":\recycled\D" + drive + the record
// number + the original name's extension with its dot.
std::string RecycledCopyPath(char drive, std::string_view originalPath, std::int16_t number);

}  // namespace nx
