#pragma once
// How a plugin's Key and Values texts are taken apart and matched; the run
// and the dry run share them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nx {

// Values split at ";" after a ";" is added where missing: "a;;b" gives a, an
// empty entry and b; the empty text gives none.
std::vector<std::string> SplitPluginValues(std::string_view values);

// The texts before each ";;;", the last one with or without its ";;;".
std::vector<std::string> SplitPluginList(std::string_view list);

// The folders a plugin's folder list may name by macro, each without a
// trailing "\"; empty when the system cannot tell.
struct MacroFolders {
  std::string windows, system;  // "<%WINDOWS%>", "<%SYSTEM%>"
  std::string profile, appData, localAppData, temp, programData;
};

// In any letter case. Of "<%WINDOWS%>" and "<%SYSTEM%>" only the first kind
// found is replaced; "<%PROFILE%>", "<%APPDATA%>", "<%LOCALAPPDATA%>",
// "<%TEMP%>" and "<%PROGRAMDATA%>" are replaced wherever they stand. A macro
// whose folder is unknown stays as written, so its folder does not exist.
std::string ExpandPathMacros(std::string_view text, const MacroFolders& folders);

// A folder entry ending in "\*" (or "\*\"): the folder whose subfolders it
// stands for; none for an ordinary folder.
std::optional<std::string> SubfoldersOf(std::string_view folder);

// One key of a registry plugin: the root's name before the first "\", the
// path from that "\" on.
struct PluginKey {
  std::string rootName, path;
};
std::vector<PluginKey> SplitPluginKeys(std::string_view key);
// A path that names the root key itself ("\" alone), whose values a plugin
// never touches.
bool NamesWholeRoot(const PluginKey& key);

// The name followed by ";" anywhere in values, or values "ALL" in any case.
// So "MyItem1;" also selects Item1, and the unnamed value goes whenever
// values holds a ";".
bool SelectsRegistryValue(std::string_view valueName, std::string_view values);

// "ALL" only in capitals; otherwise whole names without regard to case.
bool SelectsFile(std::string_view fileName, std::string_view values, const std::vector<std::string>& entries);

// The first entry the line begins with (case counts; an empty entry matches
// every line).
std::optional<size_t> MatchingEntry(std::string_view line, const std::vector<std::string>& entries);

// The lines of a plugin file: ended by CR LF or LF, the last one with or
// without its end.
std::vector<std::string_view> TextFileLines(std::string_view text);

}  // namespace nx
