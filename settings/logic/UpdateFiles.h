#pragma once
// The files of the update server: what they hold and what they are called.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Sha256.h"

namespace nx {

// The first line when it is exactly four decimal digits.
std::optional<int> ParseVersionInfo(std::string_view bytes);
// The first line as a byte count.
std::optional<std::uint64_t> ParseSizeInfo(std::string_view bytes);
// The first line's 64 hexadecimal digits, alone or followed by blanks and a
// file name the way sha256sum writes them.
std::optional<Sha256Digest> ParseSha256Info(std::string_view bytes);
// Digits grouped by threes with blanks: 1 234 567.
std::string GroupedByThrees(std::uint64_t number);
// "neatrix2520installer.exe"
std::string InstallerName(int version);

}  // namespace nx
