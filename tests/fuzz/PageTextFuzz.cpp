// Fuzzes the readable text of a cached page: whatever the bytes, it ends, and
// what it gives has no blank or line break at either end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/PageText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const std::string text = nx::ReadablePageText(html);
  for (char end : {text.empty() ? 'x' : text.front(), text.empty() ? 'x' : text.back()})
    if (end == ' ' || end == '\t' || end == '\n') std::abort();
  return 0;
}
