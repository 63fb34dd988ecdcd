#pragma once
// Removes the files directly inside a folder for good; its sub-folders stay.
#include <string>

#include "core/FileFind.h"
#include "core/FileRemoval.h"

namespace nx {

// folder ends in "\"; the empty text removes nothing. Files that cannot be
// removed are passed over. With removeFolder the folder itself goes next,
// and the result tells whether it went; otherwise the result is true.
bool EmptyFolder(FileFinder& finder, FileRemoval& removal, const std::string& folder, bool removeFolder);

}  // namespace nx
