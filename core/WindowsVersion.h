#pragma once
// The name by which sections tell the Windows versions apart.
#include <string>

namespace nx {

enum class PlatformFamily { Windows9x, WindowsNT, Other };

// "WIN95", "WIN98", "WINME", "WINNT4", "WIN2K" or "WINXP"; empty for every
// other version, every version since XP included.
std::string WindowsVersionName(PlatformFamily family, unsigned major, unsigned minor);

}  // namespace nx
