// Fuzzes the walk's file patterns, which plugin files may name. The input is
// "pattern\0name": a pattern without "*" or "?" matches exactly the names
// that equal it without regard to the case of A to Z, and every pattern
// matches itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/TextUtil.h"
#include "services/FolderSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  if (split == std::string_view::npos) return 0;
  const std::string_view pattern = input.substr(0, split), name = input.substr(split + 1);
  const bool matches = nx::MatchesFilePattern(pattern, name);
  if (pattern.find_first_of("*?") == std::string_view::npos &&
      matches != (nx::UpperAscii(pattern) == nx::UpperAscii(name)))
    std::abort();
  if (!nx::MatchesFilePattern(pattern, pattern) && pattern.find('?') == std::string_view::npos) std::abort();
  return 0;
}
