#include "setup/logic/InstallLog.h"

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

std::optional<std::vector<InstallLogEntry>> ReadInstallLog(std::string_view text) {
  std::vector<InstallLogEntry> entries;
  bool first = true;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first) {
      if (line != kTitle) return std::nullopt;
      first = false;
      continue;
    }
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    entries.push_back({std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
  }
  if (first) return std::nullopt;
  return entries;
}

}  // namespace nx
