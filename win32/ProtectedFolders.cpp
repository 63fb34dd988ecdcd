/*
 * Builds the deletion guard's protected places from the folders the shell resolves by
 * KNOWNFOLDERID, the Windows folder and the program's own folder. It also builds a separate list
 * of system trees. A folder the system cannot name is dropped instead of being kept as an empty
 * entry.
 */
#include "win32/ProtectedFolders.h"

#include "win32/KnownFolder.h"
#include "win32/SystemFolders.h"
#include "win32/WideText.h"

namespace nx {
namespace {

// Empty when the call fails with 0, as on a system without such a folder, or when the path would
// not fit in MAX_PATH.
std::string SystemWow64Dir() {
  wchar_t buffer[MAX_PATH];
  UINT length = GetSystemWow64DirectoryW(buffer, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::string() : Narrow(std::wstring_view(buffer, length));
}

}  // namespace

ProtectedPlaces ProtectedPlacesOfThisSystem(const std::string& programFolder) {
  ProtectedPlaces places;
  const std::string windows = WindowsDir();
  for (const KNOWNFOLDERID* id :
       {&FOLDERID_Windows, &FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86, &FOLDERID_ProgramFilesX64,
        &FOLDERID_ProgramFilesCommon, &FOLDERID_ProgramFilesCommonX86, &FOLDERID_ProgramFilesCommonX64,
        &FOLDERID_ProgramData, &FOLDERID_UserProfiles, &FOLDERID_Profile, &FOLDERID_Public, &FOLDERID_Desktop,
        &FOLDERID_PublicDesktop, &FOLDERID_Documents, &FOLDERID_PublicDocuments, &FOLDERID_Downloads,
        &FOLDERID_Pictures, &FOLDERID_Music, &FOLDERID_Videos, &FOLDERID_Favorites, &FOLDERID_StartMenu,
        &FOLDERID_CommonStartMenu, &FOLDERID_Programs, &FOLDERID_CommonPrograms, &FOLDERID_Startup,
        &FOLDERID_CommonStartup, &FOLDERID_RoamingAppData, &FOLDERID_LocalAppData, &FOLDERID_LocalAppDataLow})
    if (std::string folder = KnownFolder(*id); !folder.empty()) places.folders.push_back(std::move(folder));
  places.folders.push_back(windows);
  places.folders.push_back(programFolder);
  // A tree is kept only when it is known and does not begin with a backslash. For example, if
  // WindowsDir() fails, windows + "\\WinSxS" becomes "\WinSxS", and this test drops it along with
  // the empty entries.
  for (const std::string& tree : {SystemDir(), SystemWow64Dir(), windows + "\\WinSxS", windows + "\\servicing",
                                  windows + "\\SysNative", programFolder})
    if (!tree.empty() && tree.front() != '\\') places.systemTrees.push_back(tree);
  return places;
}

}  // namespace nx
