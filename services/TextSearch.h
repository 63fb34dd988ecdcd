#pragma once
// The keyword's search through the text of a file.
#include <string_view>

#include "core/FileSystem.h"
#include "services/KeywordMatch.h"

namespace nx {

// Whether a line of the file holds the keyword, without regard to case. The
// file's encoding is told by its first bytes: a byte-order mark says UTF-8,
// UTF-16 LE or UTF-16 BE; without one, the first block that holds a byte
// beyond ASCII decides: UTF-8 when it is well-formed UTF-8, else the system's
// ANSI code page. Reads a block at a time up to the first hit, so a file of
// any size costs one block of memory. A file that cannot be opened or read
// holds nothing from there on, and no line holds a line break. Safe to run
// on several threads at once when the file system, the codec and the
// keyword's case folding are.
bool FileTextHolds(FileSystem& files, const AnsiCodec& codec, std::string_view path, const KeywordMatch& keyword);

}  // namespace nx
