#pragma once
// The registry toolkit: one-shot operations, each opening its own key and
// closing it again, and the texts that name registry places: root name + key
// path ("\" first), " ---> " before a value name and again before shown data.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Registry.h"

namespace nx {

inline constexpr std::string_view kRegistryArrow = " ---> ";
// What is shown as the data of a value that is neither plain text nor a
// number.
inline constexpr std::string_view kNoShownData = "--------";

// The resource text "(Default)" for the unnamed value, and back.
std::string ShownValueName(std::string_view name);
std::string ValueNameFrom(std::string_view shown);

// A registry path text taken apart: the root name before the first "\", the
// key path from there to the first " ---> " (or the end), the value name as
// shown between the first and the second " ---> ".
struct RegistryPathParts {
  std::string rootName, keyPath, shownValueName;
};
RegistryPathParts SplitRegistryPath(std::string_view text);

// A key that cannot be opened answers no (or nothing) everywhere. Reading
// takes a key the user may only read; changing needs the right to change it.
bool KeyExists(Registry& registry, RootKey root, std::string_view path);
bool ValueExists(Registry& registry, RootKey root, std::string_view path, std::string_view name);
// The text of a REG_SZ value or the number of a REG_DWORD one; monostate for
// anything else, expandable text included.
using RegistryData = std::variant<std::monostate, std::string, std::int32_t>;
RegistryData ReadValue(Registry& registry, RootKey root, std::string_view path, std::string_view name);
// An existing value is replaced only with overwrite, a missing one written
// only with create (which also creates the key); expandable text stays
// expandable, anything else becomes plain text. True when written.
bool WriteTextValue(Registry& registry, RootKey root, std::string_view path, std::string_view name,
                    std::string_view value, bool create, bool overwrite);
// True when the value was not there.
bool DeleteValue(Registry& registry, RootKey root, std::string_view path, std::string_view name);
// REG_SZ becomes empty and REG_DWORD 0; any other type stays and answers no;
// a missing value answers yes.
bool ClearValueData(Registry& registry, RootKey root, std::string_view path, std::string_view name);
std::vector<std::string> ListSubkeys(Registry& registry, RootKey root, std::string_view path);
std::vector<std::string> ListValueNames(Registry& registry, RootKey root, std::string_view path);

// Whether a keyword finding of the kind (1 key, 2 value, 3 data) is still
// there: a key when it opens, a value when it exists, data while the value
// still holds what the text shows of it.
bool RegistryResultStillPresent(Registry& registry, std::string_view resultText, int kind);

}  // namespace nx
