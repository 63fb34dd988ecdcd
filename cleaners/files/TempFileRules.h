#pragma once
// Which files the temporary-files section lists.
#include <string>
#include <string_view>
#include <vector>

#include "services/FolderSearch.h"
#include "services/Masks.h"

namespace nx {

struct TempFileRules {
  std::string backupDir;    // never listed; compared without case, as paths are
  std::string tempDir;      // the system's temporary folder, with its "\"
  bool winTmp = true;       // everything below tempDir is listed
  bool zeroLength = false;  // every empty file is listed
  const TMaskList* masks = nullptr;
};

// The rules in their order; the first that decides wins: inside the backup
// folder never, empty (with zeroLength), inside the temporary folder (with
// winTmp), a mask matching the file name.
bool IsTemporaryFile(const FileRecord& file, const TempFileRules& rules);

// Whether everything below the system's temporary folder may be listed: not
// when it is empty, a drive or share root, or one of systemFolders (the
// Windows, system and profile folders) or a folder that holds one.
bool IsOwnTempDir(std::string_view tempDir, const std::vector<std::string>& systemFolders);

}  // namespace nx
