#include "plugins/PluginFile.h"

#include "core/Texts.h"
#include "plugins/PluginRules.h"

namespace nx {
namespace {

constexpr std::string_view kWarningLine =
    "Do NOT alter this file manually. It could cause your computer to malfunction.";
constexpr std::string_view kEndLine = "[END OF FILE]";
constexpr size_t kReadLines = 8;

}  // namespace

std::optional<PluginDefinition> ParsePluginText(std::string_view text) {
  std::vector<std::string_view> lines = TextFileLines(text);
  lines.resize(kReadLines);
  if (lines[0] != kPluginMagicLine) return std::nullopt;
  return PluginDefinition{std::string(lines[2]), std::string(lines[3]), std::string(lines[4]),
                          std::string(lines[5]), std::string(lines[6]), std::string(lines[7])};
}

std::vector<std::string> ListPluginFiles(FileFinder& finder, std::string_view folder, bool stopRequested) {
  std::vector<std::string> paths;
  if (stopRequested) return paths;
  auto search = finder.FindFirst(std::string(folder) + "*.npf", kAttrReadOnly | kAttrHidden | kAttrArchive);
  FindEntry entry;
  while (search && search->Next(entry)) paths.push_back(std::string(folder) + entry.name);
  return paths;
}

std::optional<PluginDefinition> ReadPluginDefinition(FileSystem& files, const AnsiCodec& codec,
                                                     std::string_view path) {
  std::optional<std::string> bytes = files.ReadFile(path);
  if (!bytes) throw PluginFileError(FormatText(Text(Str::PluginFileUnreadable), {path}));
  // A failed read throws, but text without the magic line only yields nullopt, which
  // ReadPluginFolder skips.
  return ParsePluginText(codec.FromAnsi(std::move(*bytes)));
}

std::vector<PluginFileEntry> ReadPluginFolder(FileFinder& finder, FileSystem& files, const AnsiCodec& codec,
                                              std::string_view folder, bool stopRequested) {
  std::vector<PluginFileEntry> entries;
  for (std::string& path : ListPluginFiles(finder, folder, stopRequested))
    if (auto plugin = ReadPluginDefinition(files, codec, path))
      entries.push_back({std::move(path), std::move(*plugin)});
  return entries;
}

void WritePluginFile(FileSystem& files, const AnsiCodec& codec, std::string_view path,
                     const PluginDefinition& plugin) {
  std::string text;
  for (std::string_view line : {kPluginMagicLine, kWarningLine, std::string_view(plugin.name),
                                std::string_view(plugin.desc), std::string_view(plugin.key),
                                std::string_view(plugin.values), std::string_view(plugin.action),
                                std::string_view(plugin.type), kEndLine})
    (text += line) += "\r\n";
  if (!files.WriteWholeFile(path, codec.ToAnsi(text)))
    throw PluginFileError(FormatText(Text(Str::PluginFileUnwritable), {path}));
}

}  // namespace nx
