// Fuzzes the reading of Firefox's "profiles.ini": any bytes give only paths
// below the Firefox folder, or whole paths below a drive, never a way up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cleaners/internet/ProfileLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const nx::FirefoxProfile& profile : nx::FirefoxProfiles(text)) {
    std::string_view path = profile.path;
    if (!profile.relative) {
      if (path.size() < 4 || path[1] != ':' || path[2] != '\\') std::abort();
      path.remove_prefix(3);
    }
    while (!path.empty()) {
      const size_t end = path.find('\\');
      const std::string_view part = path.substr(0, end);
      if (part.empty() || part == "." || part == ".." || part.find_first_of("/:*?\"<>|") != std::string_view::npos)
        std::abort();
      path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
    }
  }
  return 0;
}
