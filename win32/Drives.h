#pragma once
// The drives the system reports.
#include <vector>

namespace nx {

// The letters of the present fixed disks, A to Z.
std::vector<char> FixedDriveLetters();

}  // namespace nx
