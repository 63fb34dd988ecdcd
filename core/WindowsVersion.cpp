/*
 * Gives a name only to 9x major 4 with minor 0, 10 or 90 and to NT 4.0, 5.0 and 5.1; every other
 * combination yields the empty text.
 */
#include "core/WindowsVersion.h"

namespace nx {

std::string WindowsVersionName(PlatformFamily family, unsigned major, unsigned minor) {
  if (family == PlatformFamily::Windows9x && major == 4) {
    if (minor == 0) return "WIN95";
    if (minor == 10) return "WIN98";
    if (minor == 90) return "WINME";
  }
  if (family == PlatformFamily::WindowsNT) {
    if (major == 4 && minor == 0) return "WINNT4";
    if (major == 5 && minor == 0) return "WIN2K";
    if (major == 5 && minor == 1) return "WINXP";
  }
  return "";
}

}  // namespace nx
