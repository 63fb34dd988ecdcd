// Fuzzes the reading of recycle-bin index files: any bytes give records whose
// paths are NUL-free, non-empty and at most 260 bytes, UTF-16 paths that are
// well-formed UTF-8 without NULs (none in the older records), never more
// records than the file holds, and copy names inside the drive's bin.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cleaners/files/RecycleBinIndex.h"
#include "core/Unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (size_t recordSize : {nx::kInfo2RecordSize9x, nx::kInfo2RecordSizeXp}) {
    std::vector<nx::Info2Record> records = nx::ReadInfo2(bytes, recordSize);
    if (records.size() > size / recordSize) std::abort();
    for (const nx::Info2Record& record : records) {
      if (record.path.empty() || record.path.size() > 260 || record.path.find('\0') != std::string::npos) std::abort();
      const std::string& wide = record.widePath;
      if (nx::ValidUtf8Length(wide) != wide.size() || wide.find('\0') != std::string::npos) std::abort();
      if (recordSize == nx::kInfo2RecordSize9x && !wide.empty()) std::abort();
      if (!nx::RecycledCopyPath('C', record.path, record.number).starts_with("C:\\recycled\\DC")) std::abort();
    }
  }
  return 0;
}
