/*
 * Finds what the user made with the program so that the uninstaller can name it as left in place.
 * It looks through the FileFinder for any entry in the backup folder, any in the "Loggs" folder,
 * and each snapshot file in the program folder, and produces one KeptItem per finding with its
 * text id and place.
 */
#include "setup/logic/KeptData.h"

#include "core/TextUtil.h"

namespace nx {
namespace {

// Collects every entry name the search yields; a failed FindFirst gives an empty list.
std::vector<std::string> FilesIn(FileFinder& finder, const std::string& pattern) {
  std::vector<std::string> names;
  auto search = finder.FindFirst(pattern, 0);
  for (FindEntry entry; search && search->Next(entry);) names.push_back(entry.name);
  return names;
}

}  // namespace

std::vector<KeptItem> KeptUserData(FileFinder& finder, const std::string& program, const std::string& backupFolder) {
  std::vector<KeptItem> kept;
  // The backup folder counts only when a name is given and the folder holds at least one entry; an
  // empty name skips the search.
  if (!backupFolder.empty() && !FilesIn(finder, WithTrailingBackslash(backupFolder) + "*").empty())
    kept.push_back({Str::RemoveKeptBackups, WithTrailingBackslash(backupFolder)});
  if (!FilesIn(finder, program + "Loggs\\*").empty()) kept.push_back({Str::RemoveKeptEventLog, program + "Loggs\\"});
  // Each snapshot file gets its own item, all ".ndsf" files before all ".nrsf" files.
  for (const char* pattern : {"*.ndsf", "*.nrsf"})
    for (const std::string& name : FilesIn(finder, program + pattern))
      kept.push_back({Str::RemoveKeptSnapshot, program + name});
  return kept;
}

}  // namespace nx
