/*
 * Writes the log as a header plus "key=value" lines ending in CR LF, and reads it back with either
 * LF or CR LF accepted. The first line must be the title exactly. Plugin values are "path|hash"
 * pairs, and RecordOfPlugin finds the last word the log gives on a single file.
 */
#include "setup/logic/InstallLog.h"

#include "core/TextUtil.h"

namespace nx {
namespace {

constexpr std::string_view kTitle = "Neatrix! Installation log file.";

}  // namespace

std::string InstallLogHeader(std::string_view created) {
  return std::string(kTitle) + "\r\nCreated " + std::string(created) +
         "\r\n\r\nDo NOT alter this file.\r\n\r\n"
         "This document contains information about what Neatrix! have added to the computer.\r\n"
         "If uninstall should fail, this document could be used to locate and remove manually.\r\n\r\n";
}

std::string InstallLogLine(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + std::string(value) + "\r\n";
}

std::string PluginHashValue(std::string_view path, std::string_view hash) {
  return std::string(path) + "|" + std::string(hash);
}

std::optional<PluginHash> ReadPluginHash(std::string_view value) {
  // rfind splits at the last bar, so a path that contains "|" itself stays whole; a bar at
  // position 0 means an empty path, which is rejected.
  size_t bar = value.rfind('|');
  if (bar == std::string_view::npos || bar == 0) return std::nullopt;
  std::string_view hash = value.substr(bar + 1);
  // Upper-case digits are rejected, because ContentHash writes only lower case.
  if (hash.size() != 16 || hash.find_first_not_of("0123456789abcdef") != std::string_view::npos) return std::nullopt;
  return PluginHash{std::string(value.substr(0, bar)), std::string(hash)};
}

PluginRecord RecordOfPlugin(const std::vector<InstallLogEntry>& entries, std::string_view path) {
  PluginRecord record;
  for (const InstallLogEntry& entry : entries) {
    // The loop never breaks, so a later line naming the same path overrides an earlier one; a
    // "Kept" line carries no hash.
    if (entry.key == kLogKept && EqualsIgnoreCaseAscii(entry.value, path)) record = {PluginRecord::Kept, {}};
    if (entry.key != kLogPlugin) continue;
    std::optional<PluginHash> plugin = ReadPluginHash(entry.value);
    if (plugin && EqualsIgnoreCaseAscii(plugin->path, path)) record = {PluginRecord::Written, plugin->hash};
  }
  return record;
}

std::optional<std::vector<InstallLogEntry>> ReadInstallLog(std::string_view text) {
  std::vector<InstallLogEntry> entries;
  bool first = true;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // On a last line without a newline, find gives npos, substr takes the rest, and text becomes
    // empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first) {
      // The title must match exactly once a trailing CR is removed; anything else, even a blank
      // first line, makes the text unreadable as a log.
      if (line != kTitle) return std::nullopt;
      first = false;
      continue;
    }
    size_t equals = line.find('=');
    // The header's blank lines and notice lines have no "=" and are skipped this way.
    if (equals == std::string_view::npos) continue;
    entries.push_back({std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
  }
  // Empty text has no title line and so is rejected as well.
  if (first) return std::nullopt;
  return entries;
}

}  // namespace nx
