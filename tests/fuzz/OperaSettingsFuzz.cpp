// Fuzzes the reading of Opera settings files: any text gives either no folder
// or a piece of one line of the text, without its line break.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cleaners/internet/OperaSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto folder = nx::OperaCacheFolder(text);
  if (!folder) return 0;
  if (folder->find_first_of("\r\n") != std::string::npos) std::abort();
  if (!folder->empty() && text.find(*folder) == std::string_view::npos) std::abort();
  return 0;
}
