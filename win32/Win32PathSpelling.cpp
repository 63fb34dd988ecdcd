#include "win32/Win32PathSpelling.h"

#include <windows.h>

#include "win32/LocaleCase.h"
#include "win32/WideText.h"

namespace nx {
namespace {

// The long form of the longest part of the path that exists, the rest as it is.
std::wstring LongestResolved(const std::wstring& path) {
  for (size_t end = path.size(); end != std::wstring::npos && end > 0; end = path.rfind(L'\\', end - 1)) {
    std::wstring head = path.substr(0, end);
    DWORD size = GetLongPathNameW(head.c_str(), nullptr, 0);
    if (size == 0) continue;
    std::wstring resolved(size, L'\0');
    size = GetLongPathNameW(head.c_str(), resolved.data(), size);
    if (size == 0 || size >= resolved.size()) continue;
    resolved.resize(size);
    return resolved + path.substr(end);
  }
  return path;
}

}  // namespace

std::string Win32PathSpelling::LongForm(std::string_view path) const {
  return Narrow(LongestResolved(Widen(path)));
}

std::string Win32PathSpelling::FoldCase(std::string_view text) const {
  return UpperInLocale(LOCALE_NAME_INVARIANT, text);
}

}  // namespace nx
