/*
 * Answers folder paths as UTF-8 from three sources: the Win32 directory calls, SHGetFolderPathW by
 * CSIDL, and KnownFolder by KNOWNFOLDERID. AskFolder wraps the first two, so those paths come from
 * a MAX_PATH buffer and a failure becomes empty text.
 */
#include "win32/SystemFolders.h"

#include <windows.h>

#include <shlobj.h>

#include "win32/KnownFolder.h"
#include "win32/WideText.h"

namespace nx {
namespace {

// A length of 0 is a failure, one beyond the buffer a folder that did not fit.
template <typename Query>
std::string AskFolder(Query query) {
  wchar_t buffer[MAX_PATH];
  // When the buffer is too small, the directory calls return the size they need, terminator
  // included, so a length of MAX_PATH or more means the path was cut short.
  UINT length = static_cast<UINT>(query(buffer, MAX_PATH));
  if (length == 0 || length >= MAX_PATH) return {};
  return Narrow(std::wstring_view(buffer, length));
}

std::string ShellFolder(int csidl) {
  // SHGetFolderPathW returns no length, so the lambda measures the path it wrote. It writes into
  // the MAX_PATH buffer that AskFolder passes and ignores the size argument.
  return AskFolder([csidl](wchar_t* buffer, UINT) {
    HRESULT found = SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer);
    return SUCCEEDED(found) ? lstrlenW(buffer) : 0;
  });
}

}  // namespace

std::string TempDir() {
  return AskFolder([](wchar_t* buffer, UINT size) { return GetTempPathW(size, buffer); });
}

std::string WindowsDir() {
  return AskFolder([](wchar_t* buffer, UINT size) { return GetWindowsDirectoryW(buffer, size); });
}

std::string SystemDir() {
  return AskFolder([](wchar_t* buffer, UINT size) { return GetSystemDirectoryW(buffer, size); });
}

std::vector<std::string> SystemFolders() {
  // Any of the three entries may be empty when its folder cannot be found.
  return {WindowsDir(), SystemDir(), ShellFolder(CSIDL_PROFILE)};
}

std::string FavoritesDir() {
  return ShellFolder(CSIDL_FAVORITES);
}

std::string DesktopDir() {
  return ShellFolder(CSIDL_DESKTOPDIRECTORY);
}

std::string ProgramsDir() {
  return ShellFolder(CSIDL_PROGRAMS);
}

std::string DocumentsDir() {
  return ShellFolder(CSIDL_PERSONAL);
}

std::string ProfileDir() {
  return KnownFolder(FOLDERID_Profile);
}

std::string AppDataDir() {
  return KnownFolder(FOLDERID_RoamingAppData);
}

std::string LocalAppDataDir() {
  return KnownFolder(FOLDERID_LocalAppData);
}

std::string ProgramDataDir() {
  return KnownFolder(FOLDERID_ProgramData);
}

}  // namespace nx
