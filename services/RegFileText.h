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

struct NamedValue {
  std::string name;  // empty for the unnamed value
  StoredValue value;
};

struct RegFileKey {
  std::string rootName;  // "HKEY_CURRENT_USER" ...
  std::string keyPath;   // beginning with "\"; a last "\" is left out
  std::vector<NamedValue> values;
};

// A value's data as the editor reads it from such a file with its type:
// quoted text for REG_SZ ("\" and the quote escaped), dword:0000002a for a
// 4-byte REG_DWORD, hex(2): and hex(7): with the code page's bytes for
// expandable text and multi-strings, hex: or hex(n): with the bytes for
// everything else. nullopt when no such file could give it back exactly: a
// line break in quoted text, a character the code page cannot hold.
std::optional<std::string> RegeditData(const StoredValue& value, const AnsiCodec& codec);

// The file's bytes in the system code page, lines ended by CR LF, long hex
// lists wrapped as the editor wraps them; nullopt when a value or a name
// would not come back exactly.
std::optional<std::string> RegFileText(const std::vector<RegFileKey>& keys, const AnsiCodec& codec);

}  // namespace nx
