/*
 * ShellExecuteW reports success as a value above 32, and anything lower is an error code.
 */
#include "win32/ShellOpen.h"

#include <windows.h>

#include <shellapi.h>

#include "win32/WideText.h"

namespace nx {

bool ShellOpen(const std::string& target) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", Widen(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace nx
