#pragma once
// The install log "NeatrixInstallLog.txt": eight fixed lines, then one
// "Key=value" line per thing the installation added. The uninstaller reads
// it back, so a reader must take whatever a user's editor left in it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nx {

inline constexpr const char* kLogExe = "Exe";
inline constexpr const char* kLogLang = "Lang";
inline constexpr const char* kLogUninstall = "Uninstall";
inline constexpr const char* kLogLog = "Log";
inline constexpr const char* kLogDesktop = "Desktop";
inline constexpr const char* kLogRegistry = "Registry";
inline constexpr const char* kLogUserKey = "HKEY_CURRENT_USER\\Software\\Neatrix";
inline constexpr const char* kLogUninstallKey =
    "HKEY_LOCAL_MACHINE\\Software\\MicroSoft\\Windows\\CurrentVersion\\Uninstall\\Neatrix!";

// Lines 1 to 8, each ending in CR LF; created is the date-time text.
std::string InstallLogHeader(std::string_view created);
// "key=value" and CR LF.
std::string InstallLogLine(std::string_view key, std::string_view value);

struct InstallLogEntry {
  std::string key;
  std::string value;  // everything after the first "="

  bool operator==(const InstallLogEntry&) const = default;
};

// The entries after the header, in file order; lines without "=" are
// skipped. nullopt when the text does not begin with the log's first line.
std::optional<std::vector<InstallLogEntry>> ReadInstallLog(std::string_view text);

}  // namespace nx
