#pragma once
// Backups of registry values in the registry editor's "REGEDIT4" text
// format, which the user restores by opening the file. A backup is on disk
// in full before the registry changes; one that cannot be written leaves the
// value alone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/FileSystem.h"
#include "core/Registry.h"
#include "services/BackupFiles.h"

namespace nx {

struct RegistryBackup {
  FileSystem& files;
  const AnsiCodec& codec;
  bool on = false;     // the "Backup" setting
  std::string folder;  // "BackupDir", ending in "\"
};

// The five lines: "REGEDIT4", an empty line, [root + key path without its
// last "\"], the value ("@" for the unnamed one) with its data as quoted
// text, an empty line. False, with nothing written, when the file cannot be
// written or would not give back exactly this value: a line break, or a
// character the code page cannot hold.
bool ExportValueBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                       std::string_view keyPath, std::string_view valueName, std::string_view data);

// The same five lines for a REG_DWORD value, its data as dword:0000002a, so
// that it comes back a number.
bool ExportNumberBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                        std::string_view keyPath, std::string_view valueName, std::uint32_t number);

// Whether a value's text data is still what a scan found. A clean-up acts
// only on such a value: one changed since, emptied by an earlier row for
// instance, keeps its data and gets no backup over an older one.
using FoundData = std::function<bool(std::string_view data)>;
FoundData DataIs(std::string data);

// The value named as shown ("(Default)" is the unnamed one) gets empty text
// data, after a numbered backup when backups are on. False, with nothing
// changed, when the key does not open, the value is gone or no longer holds
// the found text, or the backup fails.
bool ClearUnusedValue(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                      std::string_view shownValueName, const FoundData& found);
// The same, but the value is deleted and the backup goes to its autostart
// backup file, replacing an older one.
bool DeleteAutostartValue(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                          std::string_view shownValueName, const FoundData& found);
// The keyword search's removals: the backup goes to the next numbered file,
// and a REG_DWORD value whose number in decimal is the found data is taken as
// well: deleted, or set to 0 when its data is cleared.
bool DeleteFoundValue(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                      std::string_view shownValueName, const FoundData& found);
bool ClearFoundData(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                    std::string_view shownValueName, const FoundData& found);

}  // namespace nx
