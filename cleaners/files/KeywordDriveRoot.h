#pragma once
// The root of a drive or of a network share, however it is spelt: the
// keyword search never offers one, and its Delete never removes one.
#include <string_view>

namespace nx {

// True for "X:\", "X:", "\", "\\server\share\", their "\\?\" and "\\.\"
// forms, "/" spellings, paths whose "." and ".." lead back to a root, and
// paths that start at no drive or share at all (what they name depends on
// the current folder): false only for a folder below such a root.
bool IsDriveRoot(std::string_view folder);

}  // namespace nx
