#pragma once
// What the setup program puts on the machine: the files it carries, the
// shortcuts, the install log and the uninstall registration. The uninstaller
// reads the same table to know what an installation consists of.
#include <span>
#include <string>
#include <string_view>

namespace nx {

enum class InstallPlace { ProgramFolder, PluginsFolder, WindowsFolder };

struct EmbeddedFile {
  const char* resource;  // the "DATA" resource that carries it
  const char* name;      // the file name at its place
  InstallPlace place;
};

std::span<const EmbeddedFile> ProgramFiles();     // the main program, then the service program
std::span<const EmbeddedFile> LanguageModules();  // English, then Swedish
std::span<const EmbeddedFile> StandardPlugins();  // the twelve plugin files, English resources
const EmbeddedFile& UninstallerFile();

inline constexpr const char* kPluginsFolder = "Plugins";
inline constexpr const char* kInstallLogName = "NeatrixInstallLog.txt";

// Uninstall registration under HKEY_LOCAL_MACHINE.
inline constexpr const char* kUninstallParentKey = "\\SOFTWARE\\Microsoft\\windows\\currentversion\\Uninstall";
inline constexpr const char* kUninstallKey = "\\SOFTWARE\\Microsoft\\windows\\currentversion\\Uninstall\\Neatrix!";
inline constexpr const char* kPathToNeatrix = "PathToNeatrix";
// The settings keys under HKEY_CURRENT_USER.
inline constexpr const char* kNeatrixKey = "\\SOFTWARE\\Neatrix";

// The shortcuts, both routes: the scripting shell's names and folder, and the
// link object's.
inline constexpr const char* kDesktopLinkName = "Neatrix!.lnk";
struct MenuShortcuts {
  const char* folder;
  const char* program;
  const char* uninstaller;
};
inline constexpr MenuShortcuts kScriptMenu{"Neatrix!", "Neatrix!.lnk", "Neatrix! Uninstall.lnk"};
inline constexpr MenuShortcuts kLinkMenu{"Neatrix", "Neatrix!.lnk", "Uninstall Neatrix!.lnk"};

struct InstallFolders {
  std::string program;  // ends in "\"
  std::string windows;  // no trailing "\"
};

// Where a carried file goes.
std::string TargetPath(const EmbeddedFile& file, const InstallFolders& folders);

// A folder to install into and uninstall from, ending in "\": a folder below
// a drive's root, named without ".." and "/".
bool ValidInstallFolder(std::string_view folder);

}  // namespace nx
