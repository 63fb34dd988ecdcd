/*
 * Text rules for plugin fields: splitting values at ";" and key lists at ";;;", expanding folder
 * macros, and deciding which registry values, files and text lines a plugin selects. Macro
 * matching goes through UpperAscii, which keeps every byte position. Offsets found in the
 * upper-case copy therefore hold in the original text.
 */
#include "plugins/PluginRules.h"

#include <algorithm>

#include "core/TextUtil.h"

namespace nx {
namespace {

constexpr std::string_view kListSeparator = ";;;";

std::string ReplaceIgnoringCase(std::string_view text, std::string_view macro, const std::string& by) {
  const std::string upper = UpperAscii(text);
  std::string out;
  size_t from = 0;
  // The search runs on the upper-cased copy, so macro must itself be in upper case. The pieces
  // copied out come from the original text.
  for (size_t at = upper.find(macro); at != std::string::npos; at = upper.find(macro, from)) {
    out.append(text.substr(from, at - from)).append(by);
    from = at + macro.size();
  }
  return out.append(text.substr(from));
}

}  // namespace

std::vector<std::string> SplitPluginValues(std::string_view values) {
  return SplitAtSemicolons(values);
}

std::vector<std::string> SplitPluginList(std::string_view list) {
  std::vector<std::string> parts;
  while (!list.empty()) {
    size_t end = list.find(kListSeparator);
    parts.emplace_back(list.substr(0, end));
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + kListSeparator.size());
  }
  return parts;
}

std::string ExpandPathMacros(std::string_view text, const MacroFolders& folders) {
  std::string out(text);
  for (auto [macro, folder] : {std::pair{"<%PROFILE%>", &folders.profile}, std::pair{"<%APPDATA%>", &folders.appData},
                               std::pair{"<%LOCALAPPDATA%>", &folders.localAppData},
                               std::pair{"<%TEMP%>", &folders.temp}, std::pair{"<%PROGRAMDATA%>", &folders.programData}})
    if (!folder->empty()) out = ReplaceIgnoringCase(out, macro, *folder);
  const std::string upper = UpperAscii(out);
  if (upper.find("<%WINDOWS%>") != std::string::npos) return ReplaceIgnoringCase(out, "<%WINDOWS%>", folders.windows);
  if (upper.find("<%SYSTEM%>") != std::string::npos) return ReplaceIgnoringCase(out, "<%SYSTEM%>", folders.system);
  return out;
}

std::optional<std::string> SubfoldersOf(std::string_view folder) {
  // Example: "C:\x\*\" loses its last "\", ends in "\*" and gives "C:\x\".
  if (folder.ends_with('\\')) folder.remove_suffix(1);
  if (!folder.ends_with("\\*")) return std::nullopt;
  return std::string(folder.substr(0, folder.size() - 1));
}

std::vector<PluginKey> SplitPluginKeys(std::string_view key) {
  std::vector<PluginKey> keys;
  for (const std::string& entry : SplitPluginList(key)) {
    size_t slash = entry.find('\\');
    // Example: "HKCU\Software;;;Temp" gives "HKCU" with "\Software", and then an empty first part
    // with "Temp".
    if (slash == std::string::npos) keys.push_back({"", entry});
    else keys.push_back({entry.substr(0, slash), entry.substr(slash)});
  }
  return keys;
}

bool NamesWholeRoot(const PluginKey& key) {
  // True when the path is empty or holds only backslashes and spaces, as for "HKCU\".
  return key.path.find_first_not_of("\\ ") == std::string::npos;
}

bool SelectsRegistryValue(std::string_view valueName, std::string_view values) {
  // A name is found only when ";" follows it in values. "ALL" counts in any case.
  return UpperAscii(values) == "ALL" || values.find(std::string(valueName) + ";") != std::string_view::npos;
}

bool SelectsFile(std::string_view fileName, std::string_view values, const std::vector<std::string>& entries) {
  // Here only "ALL" in upper case selects everything, while file names match entries regardless of
  // ASCII case.
  return values == "ALL" || std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
           return EqualsIgnoreCaseAscii(entry, fileName);
         });
}

std::optional<size_t> MatchingEntry(std::string_view line, const std::vector<std::string>& entries) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (line.starts_with(entries[i])) return i;
  return std::nullopt;
}

std::vector<std::string_view> TextFileLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // One CR before the LF is dropped, so CR LF and LF files split alike. A final line break adds
    // no empty line.
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

}  // namespace nx
