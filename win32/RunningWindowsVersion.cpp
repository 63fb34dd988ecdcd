/*
 * Names the running Windows version from RtlGetVersion, which is looked up in ntdll at run time.
 * The reported platform id is mapped to a family for WindowsVersionName.
 */
#include "win32/RunningWindowsVersion.h"

#include <windows.h>

#include "core/WindowsVersion.h"

namespace nx {

std::string RunningWindowsVersionName() {
  using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto get = ntdll ? reinterpret_cast<GetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                   : nullptr;
  // A missing export or a nonzero status gives the empty name.
  if (!get || get(&version) != 0) return "";
  PlatformFamily family = version.dwPlatformId == VER_PLATFORM_WIN32_NT        ? PlatformFamily::WindowsNT
                          : version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? PlatformFamily::Windows9x
                                                                               : PlatformFamily::Other;
  return WindowsVersionName(family, version.dwMajorVersion, version.dwMinorVersion);
}

}  // namespace nx
