/*
 * Each SetupPlatform call is forwarded to a Windows helper, and the carried files are read from
 * the module handle given at construction.
 */
#include "setup/SetupPlatform.h"

#include "core/DateTimeFormat.h"
#include "win32/EmbeddedData.h"
#include "win32/ScriptShortcuts.h"
#include "win32/SystemFolders.h"
#include "win32/UserLocale.h"
#include "win32/Win32FileSystem.h"

namespace nx::setup {

std::optional<std::string> Win32SetupPlatform::EmbeddedBytes(std::string_view resource) {
  return EmbeddedData(resources_, resource);
}

std::string Win32SetupPlatform::WindowsFolder() {
  return WindowsDir();
}

std::string Win32SetupPlatform::DesktopFolder() {
  return DesktopDir();
}

std::string Win32SetupPlatform::ProgramsFolder() {
  return ProgramsDir();
}

bool Win32SetupPlatform::ScriptShortcut(std::string_view linkFile, std::string_view target) {
  return SaveScriptShortcut(linkFile, target);
}

std::string Win32SetupPlatform::NowText() {
  // The date-time text uses the user's locale formats, applied to the same moment that Now
  // returns.
  return DateTimeText(Now(), ReadUserLocaleFormats());
}

DateTime Win32SetupPlatform::Now() {
  return SystemClock().Now();
}

}  // namespace nx::setup
