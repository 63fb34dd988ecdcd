#pragma once
// The rules of the settings window that need no window.
#include <array>
#include <string>
#include <vector>

#include "core/FileFind.h"
#include "services/AppSettings.h"

namespace nx {

struct DriveEntry {
  std::string text;  // "C:\"
  bool ticked = false;
};

// One entry per fixed drive, in the given (letter) order, ticked when its
// letter is among the scan drives.
std::vector<DriveEntry> ScanDriveEntries(const std::vector<char>& fixedDrives,
                                         const std::array<std::string, kDriveSlots>& scanDriveLetters);
// The ticked entries' letters, in list order: "CD"; none gives "".
std::string ScanDrivesText(const std::vector<DriveEntry>& entries);
// "The backup folder currently contains ..." with the size of every file
// below the folder, sub-folders included.
std::string BackupFolderSizeText(FileFinder& finder, const std::string& backupDir);

}  // namespace nx
