#pragma once
// What the uninstaller leaves on purpose: what the user made with the
// program. Named in its last message, so that nothing stays unseen.
#include <string>
#include <vector>

#include "core/FileFind.h"
#include "resources/StringIds.h"

namespace nx {

struct KeptItem {
  Str text;  // its description, with %s for the place
  std::string place;
};

// The backup folder and the event log's folder when they hold a file, and
// the snapshot files in the program folder (ending in "\"), in that order.
std::vector<KeptItem> KeptUserData(FileFinder& finder, const std::string& program, const std::string& backupFolder);

}  // namespace nx
