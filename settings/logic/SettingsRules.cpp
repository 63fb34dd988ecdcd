/*
 * Converts between fixed-drive letters and the settings window's drive list, and builds the text
 * giving the backup folder's size. ScanDriveEntries ticks a drive when its letter, as a
 * one-character string, is one of the scan-drive slots. ScanDrivesText reads each ticked entry's
 * first character back.
 */
#include "settings/logic/SettingsRules.h"

#include <algorithm>

#include "core/FormatSize.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/FolderSearch.h"

namespace nx {

std::vector<DriveEntry> ScanDriveEntries(const std::vector<char>& fixedDrives,
                                         const std::array<std::string, kDriveSlots>& scanDriveLetters) {
  std::vector<DriveEntry> entries;
  for (char letter : fixedDrives) {
    // The std::string comparison is exact, so a slot "c" does not tick drive 'C'.
    const bool ticked =
        std::find(scanDriveLetters.begin(), scanDriveLetters.end(), std::string(1, letter)) != scanDriveLetters.end();
    entries.push_back({std::string(1, letter) + ":\\", ticked});
  }
  return entries;
}

std::string ScanDrivesText(const std::vector<DriveEntry>& entries) {
  std::string letters;
  for (const DriveEntry& entry : entries)
    if (entry.ticked && !entry.text.empty()) letters += entry.text[0];
  return letters;
}

std::string BackupFolderSizeText(FileFinder& finder, const std::string& backupDir) {
  std::uint64_t total = 0;
  // An empty folder name skips the search entirely; otherwise every file found adds its size
  // through onFile.
  if (!backupDir.empty())
    SearchFolderTree(finder, WithTrailingBackslash(backupDir), skFolderSize,
                     {.onFile = [&](const FileRecord& file) { total += file.size; }}, {});
  // A zero total, from an empty folder or none at all, shows the empty-size text instead of a
  // formatted size.
  const std::string size = total == 0 ? Text(Str::SettingsEmptySize) : FormatSize(static_cast<std::int64_t>(total));
  return FormatText(Text(Str::SettingsBackupSize), {size});
}

}  // namespace nx
