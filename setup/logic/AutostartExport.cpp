/*
 * For each autostart source, collects the values under its holding key in HKEY_CURRENT_USER, pairs
 * them with the source's root name and live key, and writes them as ".reg" text into the first
 * free file name in the folder.
 */
#include "setup/logic/AutostartExport.h"

#include "cleaners/registry/AutostartSources.h"

namespace nx {

std::vector<RegFileKey> DeactivatedAutostartEntries(Registry& registry) {
  std::vector<RegFileKey> keys;
  for (const AutostartSource& source : kAutostartSources) {
    auto holding = registry.OpenKeyForReading(RootKey::CurrentUser, source.holdingKey);
    // A source whose holding key cannot be opened adds nothing to the result.
    if (!holding) continue;
    std::vector<NamedValue> values;
    for (const RegistryValue& value : holding->Values())
      if (std::optional<StoredValue> stored = holding->ReadStored(value.name))
        values.push_back({value.name, std::move(*stored)});
    if (!values.empty()) keys.push_back({RootKeyName(source.root), std::string(source.liveKey), std::move(values)});
  }
  return keys;
}

std::vector<RegistryPlace> AutostartHoldingKeys() {
  std::vector<RegistryPlace> keys;
  for (const AutostartSource& source : kAutostartSources)
    keys.push_back({RootKey::CurrentUser, std::string(source.holdingKey)});
  return keys;
}

AutostartExport ExportDeactivatedAutostart(Registry& registry, FileSystem& files, const AnsiCodec& codec,
                                           const std::string& folder) {
  std::vector<RegFileKey> entries = DeactivatedAutostartEntries(registry);
  // With nothing deactivated, the result is needed false and an empty file.
  if (entries.empty()) return {};
  std::optional<std::string> text = RegFileText(entries, codec);
  // Needed but unwritten: the result is true with an empty file when the text cannot be encoded or
  // the folder is empty or missing.
  if (!text || folder.empty() || !files.DirectoryExists(folder)) return {true, {}};
  std::string file = folder + std::string(kAutostartExportName) + ".reg";
  // For example, when "Neatrix autostart entries.reg" and "... (2).reg" both exist, the file
  // becomes "... (3).reg"; a directory with that name also counts as taken.
  for (int number = 2; files.FileExists(file) || files.DirectoryExists(file); ++number)
    file = folder + std::string(kAutostartExportName) + " (" + std::to_string(number) + ").reg";
  if (!files.WriteWholeFile(file, *text)) return {true, {}};
  return {true, file};
}

}  // namespace nx
