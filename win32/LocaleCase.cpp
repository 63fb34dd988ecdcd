/*
 * Converts UTF-8 to UTF-16, upper-cases it with LCMapStringEx for the given locale, and converts
 * back, asking once for the size and once more into a buffer of that size.
 */
#include "win32/LocaleCase.h"

#include <windows.h>

#include "win32/WideText.h"

namespace nx {

std::string UpperInLocale(const wchar_t* locale, std::string_view utf8) {
  std::wstring wide = Widen(utf8);
  if (wide.empty()) return {};
  int size = LCMapStringEx(locale, LCMAP_UPPERCASE, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                           nullptr, 0);
  // A failed size query gives back the input unchanged.
  if (size <= 0) return std::string(utf8);
  std::wstring upper(static_cast<size_t>(size), L'\0');
  LCMapStringEx(locale, LCMAP_UPPERCASE, wide.c_str(), static_cast<int>(wide.size()), upper.data(), size, nullptr,
                nullptr, 0);
  return Narrow(upper);
}

}  // namespace nx
