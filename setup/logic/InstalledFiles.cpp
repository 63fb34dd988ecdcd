/*
 * Tables of the files the setup program carries, each pairing a "DATA" resource name with a file
 * name and an install place, handed out as read-only spans so that setup and uninstaller walk the
 * same lists. TargetPath turns an entry and the install folders into a full path.
 * ValidInstallFolder checks the shape of a folder typed or registered for installing.
 */
#include "setup/logic/InstalledFiles.h"

namespace nx {
namespace {

// Order matters: the uninstall planner takes ProgramFiles()[0] as the main program that an Exe log
// line must name.
constexpr EmbeddedFile kProgramFiles[] = {{"NeatrixExe", "Neatrix.exe", InstallPlace::ProgramFolder},
                                          {"NeatrixACLServExe", "NeatrixACLServ.exe", InstallPlace::ProgramFolder}};
constexpr EmbeddedFile kLanguageModules[] = {{"English", "Neatrix.enu", InstallPlace::ProgramFolder},
                                             {"Swedish", "Neatrix.sve", InstallPlace::ProgramFolder}};
constexpr EmbeddedFile kStandardPlugins[] = {{"plug1", "WindowsFindComputerHistory.npf", InstallPlace::PluginsFolder},
                                             {"plug2", "WindowsFindFilesHistory.npf", InstallPlace::PluginsFolder},
                                             {"plug3", "WindowsFindFilesTextHistory.npf", InstallPlace::PluginsFolder},
                                             {"plug4", "WindowsFindHistoryNT.npf", InstallPlace::PluginsFolder},
                                             {"plug5", "WindowsMediaPlayer.npf", InstallPlace::PluginsFolder},
                                             {"plug6", "WindowsPaint.npf", InstallPlace::PluginsFolder},
                                             {"plug7", "WindowsRunHistory.npf", InstallPlace::PluginsFolder},
                                             {"plug8", "WindowsWordpad.npf", InstallPlace::PluginsFolder},
                                             {"plug9", "WindowsCrashDumps.npf", InstallPlace::PluginsFolder},
                                             {"plug10", "WindowsErrorReports.npf", InstallPlace::PluginsFolder},
                                             {"plug11", "WindowsShaderCache.npf", InstallPlace::PluginsFolder},
                                             {"plug12", "WindowsThumbnailCache.npf", InstallPlace::PluginsFolder}};
constexpr EmbeddedFile kUninstaller{"UninstallFile", "NeatrixUninstall.exe", InstallPlace::WindowsFolder};

}  // namespace

std::span<const EmbeddedFile> ProgramFiles() {
  return kProgramFiles;
}

std::span<const EmbeddedFile> LanguageModules() {
  return kLanguageModules;
}

std::span<const EmbeddedFile> StandardPlugins() {
  return kStandardPlugins;
}

const EmbeddedFile& UninstallerFile() {
  return kUninstaller;
}

// The program folder already ends in "\" and the Windows folder does not. For program
// "C:\Neatrix\", Neatrix.exe becomes "C:\Neatrix\Neatrix.exe" and WindowsPaint.npf becomes
// "C:\Neatrix\Plugins\WindowsPaint.npf".
std::string TargetPath(const EmbeddedFile& file, const InstallFolders& folders) {
  switch (file.place) {
    case InstallPlace::ProgramFolder:
      return folders.program + file.name;
    case InstallPlace::PluginsFolder:
      return folders.program + kPluginsFolder + "\\" + file.name;
    case InstallPlace::WindowsFolder:
      return folders.windows + "\\" + file.name;
  }
  // Reached only for a value outside the three enumerators; the empty path then matches no real
  // file.
  return {};
}

bool ValidInstallFolder(std::string_view folder) {
  // Requires a drive letter form "X:\" plus at least one more character and a trailing "\". The
  // bare root "C:\" has size 3 and fails here.
  if (folder.size() < 4 || folder[1] != ':' || folder[2] != '\\' || !folder.ends_with('\\')) return false;
  // Rejects any "\..\" step and any forward slash, so the folder cannot climb out of the named
  // path or use the other separator.
  if (folder.find("\\..\\") != std::string_view::npos || folder.find('/') != std::string_view::npos) return false;
  // Rejects a doubled final separator: "C:\\" passes the checks above but its second-last
  // character is "\", so it is refused.
  return folder[folder.size() - 2] != '\\';
}

}  // namespace nx
