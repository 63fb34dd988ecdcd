/*
 * Recognizes three browser cache layouts by file and folder names alone. LooksLikeCache checks a
 * folder's index files before it is taken for a cache; CacheOwnFiles then gives the sweep a rule
 * it applies to each file, judged by the subfolders between the file and the cache folder and by
 * the file's name. The name patterns accept either ASCII case.
 */
#include "cleaners/internet/MarkedCaches.h"

#include <algorithm>
#include <vector>

#include "core/TextUtil.h"

namespace nx {
namespace {

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool AllHex(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsHex);
}

// Hex digits plus the remaining ASCII letters: any ASCII letter or digit.
bool IsAlnum(char c) {
  return IsHex(c) || (c >= 'G' && c <= 'Z') || (c >= 'g' && c <= 'z');
}

// The subfolder names between the cache folder and a file's folder.
std::vector<std::string_view> SubfoldersBetween(const std::string& cacheFolder, const std::string& folder) {
  // Below cache "C:\C\", folder "C:\C\0A\1B\" gives "0A" and "1B"; the cache folder itself gives
  // none, and a trailing backslash adds no empty name.
  std::vector<std::string_view> names;
  if (folder.size() < cacheFolder.size() || !EqualsIgnoreCaseAscii(folder.substr(0, cacheFolder.size()), cacheFolder))
    return {{"\\"}};  // outside the cache: no name of a cache folder
  std::string_view rest = std::string_view(folder).substr(cacheFolder.size());
  while (!rest.empty()) {
    size_t slash = rest.find('\\');
    names.push_back(rest.substr(0, slash));
    rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
  }
  return names;
}

bool Holds(FileFinder& finder, const std::string& path, std::uint32_t filter = kAttrHidden | kAttrSystem) {
  FindEntry entry;
  auto search = finder.FindFirst(path, filter);
  // True when the search yields at least one entry under the given attribute filter.
  return search && search->Next(entry);
}

// "0A1B2C3Dd01": eight hex digits, "d" or "m", two hex digits.
bool IsNetscape6DataFile(std::string_view name) {
  // The ninth character is checked in both cases; the hex digits are accepted in any case.
  return name.size() == 11 && AllHex(name.substr(0, 8)) && (name[8] == 'd' || name[8] == 'm' || name[8] == 'D' ||
                                                              name[8] == 'M') && AllHex(name.substr(9));
}

bool IsNetscape6File(std::string_view name) {
  for (std::string_view own : {"_CACHE_MAP_", "_CACHE_001_", "_CACHE_002_", "_CACHE_003_"})
    if (EqualsIgnoreCaseAscii(name, own)) return true;
  return IsNetscape6DataFile(name);
}

// "M0A1B2C3.GIF": "M", seven letters or digits, an extension of up to four.
bool IsNetscape4File(std::string_view name) {
  // With no dot the whole name is the base and the extension is empty; only the first dot splits,
  // so a second dot in the extension fails the letter test.
  size_t dot = std::min(name.find('.'), name.size());
  std::string_view base = name.substr(0, dot), extension = name.substr(std::min(dot + 1, name.size()));
  return base.size() == 8 && (base[0] == 'M' || base[0] == 'm') && std::all_of(base.begin(), base.end(), IsAlnum) &&
         extension.size() <= 4 && std::all_of(extension.begin(), extension.end(), IsAlnum);
}

// "opr0001A.htm": "opr", five letters or digits, an extension of up to four.
bool IsOpera6File(std::string_view name) {
  if (EqualsIgnoreCaseAscii(name, "dcache4.url")) return true;
  size_t dot = std::min(name.find('.'), name.size());
  std::string_view base = name.substr(0, dot), extension = name.substr(std::min(dot + 1, name.size()));
  return base.size() == 8 && EqualsIgnoreCaseAscii(base.substr(0, 3), "opr") &&
         std::all_of(base.begin(), base.end(), IsAlnum) && extension.size() <= 4 &&
         std::all_of(extension.begin(), extension.end(), IsAlnum);
}

}  // namespace

bool LooksLikeCache(FileFinder& finder, MarkedCache kind, const std::string& folder) {
  switch (kind) {
    case MarkedCache::Netscape6:
      return Holds(finder, folder + "_CACHE_MAP_") &&
             (Holds(finder, folder + "_CACHE_001_") || Holds(finder, folder + "_CACHE_002_") ||
              Holds(finder, folder + "_CACHE_003_"));
    case MarkedCache::Netscape4: {
      if (!Holds(finder, folder + "fat.db")) return false;
      // The size and hex tests keep only folders named by exactly two hex digits, such as "0F"; a
      // plain file of that name does not count.
      auto search = finder.FindFirst(folder + "??", kAttrDirectory | kAttrHidden | kAttrSystem);
      for (FindEntry entry; search && search->Next(entry);)
        if ((entry.attributes & kAttrDirectory) && entry.name.size() == 2 && AllHex(entry.name)) return true;
      return false;
    }
    case MarkedCache::Opera6:
      return Holds(finder, folder + "dcache4.url");
  }
  return false;
}

OwnFileRule CacheOwnFiles(MarkedCache kind, const std::string& cacheFolder) {
  // Kind and cache folder are captured by value, so the rule outlives the caller's strings.
  return [kind, cacheFolder](const std::string& folder, const FindEntry& file) {
    // A folder outside the cache gives the single name "\", which every case below rejects.
    const std::vector<std::string_view> between = SubfoldersBetween(cacheFolder, folder);
    switch (kind) {
      case MarkedCache::Netscape6:
        // Up to two subfolder levels, each one or two hex digits: "C:\C\A\1F\" qualifies, and
        // files directly in the cache folder pass with no names to test.
        return between.size() <= 2 &&
               std::all_of(between.begin(), between.end(),
                           [](std::string_view name) { return name.size() <= 2 && AllHex(name); }) &&
               IsNetscape6File(file.name);
      case MarkedCache::Netscape4:
        // In the cache folder itself only fat.db is its own.
        if (between.empty()) return EqualsIgnoreCaseAscii(file.name, "fat.db");
        return between.size() == 1 && between[0].size() == 2 && AllHex(between[0]) && IsNetscape4File(file.name);
      case MarkedCache::Opera6:
        return between.empty() && IsOpera6File(file.name);
    }
    return false;
  };
}

}  // namespace nx
