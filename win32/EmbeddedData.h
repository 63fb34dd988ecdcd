#pragma once
// Files a program carries as "DATA" resources.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace nx {

// The resource's bytes; nullopt when the module has none of that name.
std::optional<std::string> EmbeddedData(HMODULE module, std::string_view name);

}  // namespace nx
