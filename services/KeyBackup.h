#pragma once
// A whole key tree backed up before it is deleted.
#include <string>
#include <string_view>

#include "core/FileSystem.h"
#include "services/RegistryEditor.h"

namespace nx {

// The registry editor's export of the key into the next numbered backup file
// of the folder. True only when that file exists afterwards: the editor
// reports nothing, and a key must not go without its backup. A name holding a
// quote cannot be passed to the editor and has no backup.
bool BackUpKeyTree(const RegistryEditor& editor, FileSystem& files, const std::string& folder,
                   std::string_view rootName, std::string_view keyPath);

}  // namespace nx
