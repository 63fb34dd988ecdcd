#include "win32/LanguageTable.h"

#include "win32/WideText.h"

namespace nx {

// A string table resource holds 16 texts, each its length and its UTF-16
// characters; LoadString cannot choose the language.
std::string LanguageTable::Get(Str id) const {
  unsigned number = static_cast<unsigned>(id);
  HRSRC found = FindResourceExW(module_, RT_STRING, MAKEINTRESOURCEW(number / 16 + 1), language_);
  HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
  const auto* data = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
  if (!data) return {};
  const WCHAR* end = data + SizeofResource(module_, found) / sizeof(WCHAR);
  for (unsigned i = 0; i < number % 16; ++i) {
    if (data >= end) return {};
    data += 1 + *data;
  }
  if (data >= end || data + 1 + *data > end) return {};
  return Narrow(std::wstring_view(data + 1, *data));
}

}  // namespace nx
