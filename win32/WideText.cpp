#include "win32/WideText.h"

#include <windows.h>

#include "core/Unicode.h"

namespace nx {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// Not WideCharToMultiByte: the walks narrow every file name they list, and
// the call costs more than the work.
std::string Narrow(std::wstring_view wide) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace nx
