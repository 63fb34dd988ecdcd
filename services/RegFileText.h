#pragma once
// A ".reg" file in the registry editor's "REGEDIT4" format that writes values
// back into their keys: importing it ("regedit /s file") gives every value
// its name, type and data again.
#include <optional>
#include <string>
#include <vector>

#include "core/FileSystem.h"
#include "core/Registry.h"

namespace nx {

struct RegFileKey {
  std::string rootName;  // "HKEY_CURRENT_USER" ...
  std::string keyPath;   // beginning with "\"
  std::vector<RegistryValue> values;
};

// The file's bytes in the system code page, lines ended by CR LF: text as
// quoted text ("\" and the quote escaped), expandable text as hex(2): its
// code-page bytes and the closing zero, numbers as dword:. nullopt when a
// value would not come back exactly: a line break in text, a character the
// code page cannot hold, or a type of another kind.
std::optional<std::string> RegFileText(const std::vector<RegFileKey>& keys, const AnsiCodec& codec);

}  // namespace nx
