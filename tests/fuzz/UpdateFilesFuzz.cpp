// Fuzzes the update server's version, size and digest files: a version is
// always four digits' worth, a size read back prints as the same digits, and
// a digest is the one its first 64 characters spell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/logic/UpdateFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (std::optional<int> version = nx::ParseVersionInfo(input); version && (*version < 0 || *version > 9999))
    std::abort();
  if (std::optional<std::uint64_t> bytes = nx::ParseSizeInfo(input)) {
    std::string grouped = nx::GroupedByThrees(*bytes), digits;
    for (char c : grouped)
      if (c != ' ') digits += c;
    if (digits != std::to_string(*bytes)) std::abort();
  }
  if (std::optional<nx::Sha256Digest> digest = nx::ParseSha256Info(input))
    if (input.size() < 64 || nx::Sha256FromHex(input.substr(0, 64)) != digest) std::abort();
  return 0;
}
