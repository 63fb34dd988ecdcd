#include "cleaners/files/KeywordDriveRoot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/TextUtil.h"

namespace nx {
namespace {

bool StartsWith(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsIgnoreCaseAscii(text.substr(0, start.size()), start);
}

bool IsDrive(std::string_view part) {
  return part.size() == 2 && part[1] == ':' && ((part[0] | 0x20) >= 'a' && (part[0] | 0x20) <= 'z');
}

// The names of the path with "." and ".." settled. The system drops the
// trailing blanks and dots of a name, so ".. " counts as "..", and ".."
// never climbs above the first name.
std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('\\', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    const size_t last = part.find_last_not_of(". ");
    if (last != std::string_view::npos)
      names.push_back(part.substr(0, last + 1));
    else if (part.find("..") != std::string_view::npos && names.size() > 1)
      names.pop_back();
  }
  return names;
}

}  // namespace

bool IsDriveRoot(std::string_view folder) {
  std::string path(folder);
  for (char& c : path)
    if (c == '/') c = '\\';
  std::string_view rest(path);
  if (StartsWith(rest, "\\\\?\\UNC\\") || StartsWith(rest, "\\\\.\\UNC\\")) return Names(rest.substr(8)).size() <= 2;
  if (StartsWith(rest, "\\\\?\\") || StartsWith(rest, "\\\\.\\")) return Names(rest.substr(4)).size() <= 1;
  if (rest.starts_with("\\\\")) return Names(rest).size() <= 2;
  const std::vector<std::string_view> names = Names(rest);
  return rest.starts_with('\\') || names.size() <= 1 || !IsDrive(names.front());
}

}  // namespace nx
