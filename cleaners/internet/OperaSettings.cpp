/*
 * Takes the cache folder from settings text by scanning its lines for the cache directory key.
 */
#include "cleaners/internet/OperaSettings.h"

#include "core/TextUtil.h"

namespace nx {

std::optional<std::string> OperaCacheFolder(std::string_view settings) {
  constexpr size_t kKeyAndEquals = 17;
  while (!settings.empty()) {
    const size_t end = settings.find_first_of("\r\n");
    const std::string_view line = settings.substr(0, end);
    if (ContainsIgnoreCaseAscii(line, "CACHE DIRECTORY4"))
      return std::string(line.size() > kKeyAndEquals ? line.substr(kKeyAndEquals) : std::string_view());
    if (end == std::string_view::npos) break;
    settings.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace nx
