#pragma once
// The keyword's search through the text of a file.
#include <functional>
#include <string_view>

#include "core/FileSystem.h"

namespace nx {

// Whether a line of the file holds `part` (ASCII letters without regard to
// case). Reads a block at a time up to the first hit, so a file of any size
// costs one block of memory; `afterBlock` runs after each block without one.
// A file that cannot be opened or read holds nothing from there on, and no
// line holds a line break.
bool FileTextHolds(FileSystem& files, std::string_view path, std::string_view part,
                   const std::function<void()>& afterBlock);

}  // namespace nx
