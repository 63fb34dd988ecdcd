#pragma once
// Plugin files: nine lines of ANSI text, the six fields of a plugin between a
// magic line (with a warning line after it) and an end line.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileFind.h"
#include "core/FileSystem.h"

namespace nx {

struct PluginDefinition {
  std::string name, desc, key, values, action, type;
};

inline constexpr std::string_view kPluginMagicLine = "[NEATRIX! PLUGINFILE]";

// A plugin file that cannot be read or written; what() is for the user.
class PluginFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// nullopt when line 1 is not exactly the magic line. Lines end in CR LF or
// LF; lines 3-8 are taken as they stand, missing ones as empty; nothing
// after line 8 is looked at.
std::optional<PluginDefinition> ParsePluginText(std::string_view text);

// The full paths of the "*.npf" files directly in folder (ending in "\"), in
// the order the file system lists them; system files are left out. None
// while Stop is pressed.
std::vector<std::string> ListPluginFiles(FileFinder& finder, std::string_view folder, bool stopRequested);

// A valid plugin file and what it holds.
struct PluginFileEntry {
  std::string path;
  PluginDefinition plugin;
};
// The valid plugin files of the folder, in listing order; a file without the
// magic line takes no entry. Throws PluginFileError when one cannot be read.
std::vector<PluginFileEntry> ReadPluginFolder(FileFinder& finder, FileSystem& files, const AnsiCodec& codec,
                                              std::string_view folder, bool stopRequested);

// Throws PluginFileError when the file cannot be read.
std::optional<PluginDefinition> ReadPluginDefinition(FileSystem& files, const AnsiCodec& codec, std::string_view path);
// Throws PluginFileError when the file cannot be written.
void WritePluginFile(FileSystem& files, const AnsiCodec& codec, std::string_view path,
                     const PluginDefinition& plugin);

}  // namespace nx
