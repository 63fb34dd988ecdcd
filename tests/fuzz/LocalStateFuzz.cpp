// Fuzzes the reading of Chromium's "Local State": any bytes give only plain
// folder names, none leading out of the browser's folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cleaners/internet/ProfileLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& folder : nx::ChromiumProfileFolders(text))
    if (folder.empty() || folder == "." || folder == ".." || folder.find_first_of("\\/:*?\"<>|") != std::string::npos)
      std::abort();
  return 0;
}
