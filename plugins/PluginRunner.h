#pragma once
// Carries out plugin rules for the History section's Clear: registry values,
// files in folders, and lines in text files on the scanned drives.
#include <optional>
#include <string>
#include <vector>

#include "core/FileFind.h"
#include "core/FileRemoval.h"
#include "core/FileSystem.h"
#include "core/Registry.h"
#include "core/Texts.h"
#include "plugins/PluginFile.h"
#include "plugins/PluginRules.h"
#include "sections/SectionHost.h"
#include "services/FolderSearch.h"
#include "services/Sweep.h"

namespace nx {

struct PluginTools {
  Registry& registry;
  FileFinder& finder;
  FileRemoval& removal;
  FileSystem& files;  // text files rewritten; registry backups
  const AnsiCodec& codec;
  MacroFolders folders;
  const DeletionGuard& guard;
};

// The folders a file plugin's Key names, macros expanded; an entry ending in
// "\*" gives way to the folders directly in it (links not followed), or to
// that folder itself when it does not exist, so that it is told as missing.
std::vector<std::string> PluginFolders(FileFinder& finder, FileSystem& files, std::string_view key,
                                       const MacroFolders& folders);

// One Clear operation. The list of every file on the scanned drives is
// gathered at the first text-in-file plugin and kept for the others.
class PluginRun {
public:
  PluginRun(SectionHost& host, PluginTools& tools, WalkControl control);
  // Throws PluginFileError when a text-in-file target cannot be read or
  // replaced; it then keeps its old content. Targets that must not be
  // rewritten are left alone and named in one notice per plugin.
  void Run(const PluginDefinition& plugin);
  // Every file removal of the run goes through it; it knows what stayed.
  Sweep& Removals() { return sweep_; }

private:
  void RunRegistry(const PluginDefinition& plugin);
  void RunFiles(const PluginDefinition& plugin);
  void RunTextInFile(const PluginDefinition& plugin);
  // Why the file was left alone although it may need a change; none when it
  // was rewritten or needed none.
  std::optional<Str> RewriteTextFile(const std::string& path, const std::vector<std::string>& entries,
                                     std::string_view action);

  SectionHost& host_;
  PluginTools& tools_;
  WalkControl control_;
  std::optional<std::vector<std::string>> driveFiles_;
  Sweep sweep_;
};

}  // namespace nx
