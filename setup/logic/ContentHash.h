#pragma once
// A short fingerprint of a file's bytes, so that a later run can tell whether
// a file is still exactly what the installation wrote.
#include <string>
#include <string_view>

namespace nx {

// FNV-1a, 64 bits, as 16 lower-case hex digits.
std::string ContentHash(std::string_view bytes);

}  // namespace nx
