#include "services/TextSearch.h"

#include <cstring>
#include <memory>

#include "core/TextUtil.h"

namespace nx {

namespace {
constexpr size_t kBlock = 64 * 1024;
}

bool FileTextHolds(FileSystem& files, std::string_view path, std::string_view part,
                   const std::function<void()>& afterBlock) {
  if (part.empty() || part.find_first_of("\r\n") != std::string_view::npos) return false;
  std::unique_ptr<FileReader> reader = files.OpenForReading(path);
  if (!reader) return false;
  // The block is searched as a whole: without a line break in `part`, a hit
  // lies within one line. The tail of the block before is kept in front, for
  // a hit across the two.
  const size_t keep = part.size() - 1;
  // Left uninitialised: most files fill a sliver of it.
  const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(keep + kBlock);
  size_t kept = 0;
  for (size_t read; (read = reader->Read(buffer.get() + kept, kBlock)) > 0;) {
    const size_t filled = kept + read;
    if (ContainsIgnoreCaseAscii(std::string_view(buffer.get(), filled), part)) return true;
    if (afterBlock) afterBlock();
    kept = std::min(keep, filled);
    std::memmove(buffer.get(), buffer.get() + filled - kept, kept);
  }
  return false;
}

}  // namespace nx
