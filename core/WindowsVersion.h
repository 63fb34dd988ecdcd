#pragma once
// The Windows version as the auto-complete and recycle-bin sections tell the
// families apart: a short name, empty for every version they do not know.
#include <string>
#include <string_view>

namespace nx {

enum class PlatformFamily { Windows9x, WindowsNT, Other };

// "WIN95", "WIN98", "WINME", "WINNT4", "WIN2K", "WINXP" or the empty text.
std::string WindowsVersionName(PlatformFamily family, unsigned major, unsigned minor);

}  // namespace nx
