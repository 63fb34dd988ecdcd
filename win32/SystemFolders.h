#pragma once
// The folders of the system that several sections look into. Each answers
// the empty text when the system cannot tell.
#include <string>
#include <vector>

namespace nx {

// The temporary folder, with its trailing "\".
std::string TempDir();
// The Windows folder, without a trailing "\".
std::string WindowsDir();
// The system folder, without a trailing "\".
std::string SystemDir();
// The Windows, system and user's profile folders, without trailing "\".
std::vector<std::string> SystemFolders();
// The user's Favorites folder, without a trailing "\".
std::string FavoritesDir();
// The user's desktop and Start menu programs folders, without trailing "\".
std::string DesktopDir();
std::string ProgramsDir();
// The user's Documents folder, without a trailing "\".
std::string DocumentsDir();
// The user's profile, roaming and local application data folders and the
// machine's ProgramData folder, without trailing "\".
std::string ProfileDir();
std::string AppDataDir();
std::string LocalAppDataDir();
std::string ProgramDataDir();

}  // namespace nx
