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
// After the lines above, one per standard plugin: "Plugin=" path "|" the
// ContentHash of what was written, or "Kept=" path for one the user had
// changed, which the installation left as it was.
inline constexpr const char* kLogPlugin = "Plugin";
inline constexpr const char* kLogKept = "Kept";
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

// "path|hash" of a "Plugin=" line.
std::string PluginHashValue(std::string_view path, std::string_view hash);
struct PluginHash {
  std::string path;
  std::string hash;
};
// nullopt unless the value is a path, "|" and 16 hex digits.
std::optional<PluginHash> ReadPluginHash(std::string_view value);
// What the log says of a standard plugin file (paths compared without regard
// to case), by the last "Plugin=" or "Kept=" line naming it: Unknown when
// none does, as in the logs of older installations.
struct PluginRecord {
  enum Kind { Unknown, Written, Kept } kind = Unknown;
  std::string hash;  // Written: what the installation wrote
};
PluginRecord RecordOfPlugin(const std::vector<InstallLogEntry>& entries, std::string_view path);

// The entries after the header, in file order; lines without "=" are
// skipped. nullopt when the text does not begin with the log's first line.
std::optional<std::vector<InstallLogEntry>> ReadInstallLog(std::string_view text);

}  // namespace nx
