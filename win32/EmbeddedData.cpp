/*
 * Finds a named DATA resource in a module and copies its bytes into a string.
 */
#include "win32/EmbeddedData.h"

#include "win32/WideText.h"

namespace nx {

std::optional<std::string> EmbeddedData(HMODULE module, std::string_view name) {
  HRSRC found = FindResourceW(module, Widen(name).c_str(), L"DATA");
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (!bytes) return std::nullopt;
  // The locked bytes are not null-terminated, so SizeofResource gives the length.
  return std::string(bytes, SizeofResource(module, found));
}

}  // namespace nx
