/*
 * Looks a kind text up among the Run-key sources and then the Startup folders by a linear search
 * in table order; the first match wins.
 */
#include "cleaners/registry/AutostartSources.h"

namespace nx {

std::optional<AutostartSource> SourceOfKind(std::string_view kind) {
  for (const AutostartSource& source : kAutostartSources)
    if (Text(source.kind) == kind) return source;
  return std::nullopt;
}

std::optional<StartupFolderSource> StartupFolderOfKind(std::string_view kind) {
  for (const StartupFolderSource& folder : kStartupFolders)
    if (Text(folder.kind) == kind) return folder;
  return std::nullopt;
}

}  // namespace nx
