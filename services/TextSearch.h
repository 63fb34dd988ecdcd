#pragma once
// The keyword's search through the text of a file.
#include <functional>
#include <string_view>

#include "core/FileSystem.h"
#include "services/KeywordMatch.h"

namespace nx {

// Whether a line of the file holds the keyword, without regard to case. The
// file's encoding is told by its first bytes: a byte-order mark says UTF-8,
// UTF-16 LE or UTF-16 BE; without one, the first block that holds a byte
// beyond ASCII decides: UTF-8 when it is well-formed UTF-8, else the system's
// ANSI code page. Reads a block at a time up to the first hit, so a file of
// any size costs one block of memory; `afterBlock` runs after each block
// without one. A file that cannot be opened or read holds nothing from there
// on, and no line holds a line break.
bool FileTextHolds(FileSystem& files, const AnsiCodec& codec, std::string_view path, const KeywordMatch& keyword,
                   const std::function<void()>& afterBlock);

}  // namespace nx
