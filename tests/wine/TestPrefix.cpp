#include "tests/wine/TestPrefix.h"

#include <windows.h>

#include <filesystem>

#include "win32/ProcAddress.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

// Wine's own conversions between its drives and host paths; the host path
// goes back to a drive by the folder's identity, not by its spelling.
using ToUnix = char*(CDECL*)(const wchar_t*);
using ToDos = wchar_t*(CDECL*)(const char*);

}  // namespace

std::optional<std::string> OutsideTestPrefix() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return "this is not Wine";
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto toUnix = ProcAddress<ToUnix>(kernel, "wine_get_unix_file_name");
  auto toDos = ProcAddress<ToDos>(kernel, "wine_get_dos_file_name");
  if (!toUnix || !toDos) return "this Wine cannot name its drives";

  wchar_t exe[MAX_PATH];
  if (GetModuleFileNameW(nullptr, exe, MAX_PATH) == MAX_PATH) return "the program's path is too long";
  const std::filesystem::path build = std::filesystem::path(exe).parent_path().parent_path().parent_path();
  const std::wstring driveC = (build / L"wine" / L"prefix-test" / L"drive_c").wstring();
  char* host = toUnix(driveC.c_str());
  wchar_t* back = host ? toDos(host) : nullptr;
  const bool isDriveC = back && (lstrcmpiW(back, L"C:\\") == 0 || lstrcmpiW(back, L"C:") == 0);
  HeapFree(GetProcessHeap(), 0, host);
  HeapFree(GetProcessHeap(), 0, back);
  if (!isDriveC) return "drive C: is not " + Narrow(driveC);
  return std::nullopt;
}

}  // namespace nx::test
