/*
 * Lists the plain files of one folder first and removes them afterwards, skipping sub-folders and
 * volume labels, then optionally removes the folder.
 */
#include "cleaners/EmptyFolder.h"

#include <vector>

namespace nx {

bool EmptyFolder(FileFinder& finder, FileRemoval& removal, const std::string& folder, bool removeFolder) {
  if (folder.empty()) return !removeFolder;
  std::vector<std::string> files;
  auto search = finder.FindFirst(folder + "*.*", kAttrAny);
  for (FindEntry entry; search && search->Next(entry);)
    if (!(entry.attributes & (kAttrDirectory | kAttrVolumeLabel))) files.push_back(folder + entry.name);
  for (const std::string& file : files) removal.RemoveFile(file);
  return !removeFolder || removal.RemoveFolder(folder);
}

}  // namespace nx
