// Fuzzes the drive root rule with any path text: a trailing separator never
// changes the answer, and a name below a drive is never a root.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cleaners/files/KeywordDriveRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  const bool root = nx::IsDriveRoot(path);
  if (nx::IsDriveRoot(path + "\\") != root || nx::IsDriveRoot(path + "/.") != root) std::abort();
  const bool oneName =
      path.find_first_of("\\/") == std::string::npos && path.find_first_not_of(". ") != std::string::npos;
  if (oneName && nx::IsDriveRoot("T:\\" + path)) std::abort();
  return 0;
}
