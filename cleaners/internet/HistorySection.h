#pragma once
// The History section: one row per plugin file and two built-in rows, the
// typed addresses and the recent documents; Clear wipes what each ticked row
// stands for.
#include <string>

#include "cleaners/internet/BrowserProfiles.h"
#include "core/UrlHistory.h"
#include "plugins/PluginRunner.h"
#include "sections/SectionHost.h"
#include "services/RegistryBackup.h"

namespace nx {

struct HistorySectionTools {
  PluginTools& plugins;
  UrlHistory& urlHistory;
  std::string pluginFolder;  // "Plugins\" beside the program
  // Where today's browsers keep their profiles.
  UserFolders folders{};
};

// The table from the plugin folder and the built-in rows in the language in
// use, then a row for each of today's browsers found, unless it is there
// already. A plugin file that cannot be read throws
// and leaves no table, so the next entry tries again.
void BuildHistoryTable(SectionHost& host, HistorySectionTools& tools);
// Throws when a text-in-file plugin's file cannot be rewritten or the URL
// history cannot be reached; the rows before it are done.
void RunPlugins(SectionHost& host, HistorySectionTools& tools);

// The typed addresses, after one backup of them all when backups are on, and
// the URL history. False when addresses stayed: no backup could be written
// (nothing is removed then) or a value would not go.
bool ClearTypedAddresses(Registry& registry, const RegistryBackup& backup, UrlHistory& urlHistory);
// The "Recent" shell folder with its "\"; empty when the value is missing,
// empty, relative, not a text or names no folder.
std::string GetRecentFolder(Registry& registry, FileSystem& files);

// Entering builds the table; Clear (button 3). The tools must outlive the
// section.
SectionOperations HistoryOperations(HistorySectionTools& tools);

}  // namespace nx
