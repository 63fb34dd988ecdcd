#pragma once
// The cache folder an Opera 6.x settings file (Opera6.ini) names.
#include <optional>
#include <string>
#include <string_view>

namespace nx {

// The first line whose upper-case form holds "CACHE DIRECTORY4", from its
// 18th character on (what follows "Cache Directory4="); nullopt when no line
// holds it. Lines end at CR LF, LF or CR.
std::optional<std::string> OperaCacheFolder(std::string_view settings);

}  // namespace nx
