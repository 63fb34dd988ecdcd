/*
 * Walks the bitmask of present drives, bit 0 for A, and keeps letters whose root reports a fixed
 * disk.
 */
#include "win32/Drives.h"

#include <windows.h>

namespace nx {

std::vector<char> FixedDriveLetters() {
  std::vector<char> letters;
  const DWORD present = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(present & (1u << i))) continue;
    const char root[] = {static_cast<char>('A' + i), ':', '\\', '\0'};
    if (GetDriveTypeA(root) == DRIVE_FIXED) letters.push_back(root[0]);
  }
  return letters;
}

}  // namespace nx
