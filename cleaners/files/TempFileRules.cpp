/*
 * Decides which found files count as temporary and whether the system temporary folder may be
 * listed whole. IsTemporaryFile applies the rules to one file in order. IsOwnTempDir strips
 * trailing backslashes and compares paths without case, so "C:\Windows\" and "c:\windows" count as
 * one folder.
 */
#include "cleaners/files/TempFileRules.h"

#include "core/TextUtil.h"

namespace nx {
namespace {

std::string_view WithoutTrailingSlashes(std::string_view path) {
  while (path.ends_with('\\')) path.remove_suffix(1);
  return path;
}

// A bare drive such as "C:" is a root. So is a UNC path with no backslash after its share, such as
// "\\srv\share"; "\\srv\share\tmp" is not.
bool IsRoot(std::string_view path) {
  if (path.size() == 2 && path[1] == ':') return true;
  if (!path.starts_with("\\\\")) return false;
  size_t share = path.find('\\', 2);  // \\server\share
  return share == std::string_view::npos || path.find('\\', share + 1) == std::string_view::npos;
}

// The same folder, or one below it; without case.
bool IsWithin(std::string_view path, std::string_view folder) {
  // The separator check keeps "C:\Temp2" from counting as within "C:\Temp".
  return path.size() >= folder.size() && EqualsIgnoreCaseAscii(path.substr(0, folder.size()), folder) &&
         (path.size() == folder.size() || path[folder.size()] == '\\');
}

}  // namespace

bool IsTemporaryFile(const FileRecord& file, const TempFileRules& rules) {
  // An empty folder would be part of every path.
  if (!rules.backupDir.empty() && ContainsIgnoreCaseAscii(file.path, rules.backupDir)) return false;
  if (file.size == 0 && rules.zeroLength) return true;
  if (rules.winTmp && !rules.tempDir.empty() && ContainsIgnoreCaseAscii(file.path, rules.tempDir)) return true;
  size_t slash = file.path.find_last_of('\\');
  // With no backslash the whole path is the name.
  std::string_view name = std::string_view(file.path).substr(slash == std::string::npos ? 0 : slash + 1);
  return rules.masks && rules.masks->Matches(name);
}

bool IsOwnTempDir(std::string_view tempDir, const std::vector<std::string>& systemFolders) {
  std::string_view temp = WithoutTrailingSlashes(tempDir);
  if (temp.empty() || IsRoot(temp)) return false;
  for (const std::string& system : systemFolders) {
    std::string_view folder = WithoutTrailingSlashes(system);
    // The folder is tested against temp, so temp "C:\Users" is refused because a profile folder
    // "C:\Users\x" lies below it.
    if (!folder.empty() && IsWithin(folder, temp)) return false;
  }
  return true;
}

}  // namespace nx
