#include "win32/Win32Collator.h"

#include <windows.h>

#include <vector>

namespace nx {
namespace {

// Sorting a disk's files compares millions of texts; converting into buffers
// kept for the thread spares an allocation per comparison.
void WidenInto(std::string_view utf8, std::vector<wchar_t>& out) {
  out.resize(utf8.size() + 1);
  size_t i = 0;
  for (; i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80; ++i) out[i] = static_cast<wchar_t>(utf8[i]);
  if (i == utf8.size()) {
    out.resize(i);
    return;
  }
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                   static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(length > 0 ? length : 0));
}

}  // namespace

int Win32Collator::Compare(std::string_view a, std::string_view b) const {
  thread_local std::vector<wchar_t> wideA, wideB;
  WidenInto(a, wideA);
  WidenInto(b, wideB);
  int result = CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, wideA.data(), static_cast<int>(wideA.size()),
                               wideB.data(), static_cast<int>(wideB.size()), nullptr, nullptr, 0);
  return result - CSTR_EQUAL;
}

std::string Win32Collator::EqualityKey(std::string_view text) const {
  thread_local std::vector<wchar_t> wide;
  WidenInto(text, wide);
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  int size = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                           nullptr, nullptr, 0);
  std::string key(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, wide.data(), static_cast<int>(wide.size()),
                  reinterpret_cast<LPWSTR>(key.data()), size, nullptr, nullptr, 0);
  return key;
}

}  // namespace nx
