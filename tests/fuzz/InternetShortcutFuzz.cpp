// Fuzzes the reading of internet shortcuts: any text gives an address of at
// most 2047 characters that is part of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/InternetShortcut.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string url = nx::InternetShortcutUrl(text);
  size_t characters = 0;
  for (char c : url) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (characters > nx::kInternetShortcutUrlLimit) std::abort();
  if (!url.empty() && text.find(url) == std::string_view::npos) std::abort();
  return 0;
}
