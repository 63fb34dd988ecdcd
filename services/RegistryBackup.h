#pragma once
// Backups of registry values in the registry editor's "REGEDIT4" text
// format, which the user restores by opening the file. A backup is on disk
// in full before the registry changes; one that cannot be written leaves the
// value alone.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"
#include "core/Registry.h"
#include "services/BackupFiles.h"
#include "services/RegFileText.h"

namespace nx {

struct RegistryBackup {
  FileSystem& files;
  const AnsiCodec& codec;
  bool on = false;     // the "Backup" setting
  std::string folder;  // "BackupDir", ending in "\"
};

// "REGEDIT4", an empty line, [root + key path without its last "\"], one
// line per value ("@" for the unnamed one), an empty line. False, with
// nothing written, when the file cannot be written or would not give back
// exactly these values.
bool ExportValuesBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                        std::string_view keyPath, const std::vector<NamedValue>& values);
// The same for one plain text value.
bool ExportValueBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                       std::string_view keyPath, std::string_view valueName, std::string_view data);

// The named values of the open key as they are now into file; false, with
// nothing written, when one is missing or cannot be backed up exactly.
bool BackUpValues(RegistryKey& key, const RegistryBackup& backup, const std::string& file, RootKey root,
                  std::string_view keyPath, const std::vector<std::string>& names);

// Whether a value is still what a scan found. A clean-up acts only on such a
// value: one changed since, emptied by an earlier row for instance, keeps its
// data and gets no backup over an older one.
using FoundData = std::function<bool(const StoredValue& value)>;
// Text, plain or expandable, holding exactly data.
FoundData DataIs(std::string data);
// A value as a keyword hit shows it: plain text, a number in decimal, or
// kNoShownData for any other type.
FoundData ShownDataIs(std::string shown);

// The value named as shown ("(Default)" is the unnamed one) gets empty data:
// a number 0, anything else empty text; after a numbered backup when backups
// are on. False, with nothing changed, when the key does not open, the value
// is gone or no longer what was found, or the backup fails.
bool ClearUnusedValue(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                      std::string_view shownValueName, const FoundData& found);
// The same, but the value is deleted and the backup goes to a new autostart
// backup file of its own.
bool DeleteAutostartValue(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                          std::string_view shownValueName, const FoundData& found);
// The keyword search's removals, of a value of any type; the backup goes to
// the next numbered file.
bool DeleteFoundValue(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                      std::string_view shownValueName, const FoundData& found);
inline bool ClearFoundData(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                           std::string_view shownValueName, const FoundData& found) {
  return ClearUnusedValue(registry, backup, root, keyPath, shownValueName, found);
}

}  // namespace nx
