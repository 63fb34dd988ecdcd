/*
 * Reports the running Windows version, taken from the kernel's RtlGetVersion, and the logged-on
 * user's name, each as UTF-8 and empty on failure.
 */
#include "win32/SystemIdentity.h"

#include <windows.h>

#include "core/WindowsVersion.h"
#include "win32/ProcAddress.h"
#include "win32/WideText.h"

namespace nx {

std::string SystemWindowsVersionName() {
  // GetVersionEx lies to programs without a compatibility manifest entry;
  // the kernel's own answer does not.
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  // ProcAddress yields null when the export is absent, and the call below is then skipped.
  auto rtlGetVersion = ProcAddress<RtlGetVersionFn>(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion");
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!rtlGetVersion || rtlGetVersion(&info) != 0) return "";
  // A platform id other than NT or 9x maps to Other.
  PlatformFamily family = info.dwPlatformId == VER_PLATFORM_WIN32_NT        ? PlatformFamily::WindowsNT
                          : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? PlatformFamily::Windows9x
                                                                            : PlatformFamily::Other;
  return WindowsVersionName(family, info.dwMajorVersion, info.dwMinorVersion);
}

std::string LogonUserName() {
  // A name that does not fit the 262-character buffer makes GetUserNameW fail, which gives the
  // empty name.
  wchar_t name[262];
  DWORD size = 262;
  return GetUserNameW(name, &size) ? Narrow(name) : "";
}

}  // namespace nx
