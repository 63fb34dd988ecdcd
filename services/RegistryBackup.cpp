/*
 * Makes REGEDIT4 backups of registry values and carries out the clean-up removals that depend on
 * them. Each removal goes through BackUpAndRemove in a fixed order. It opens the key for writing,
 * checks that the value still exists and still passes the FoundData test, and writes the backup
 * when backups are on. Only then does it clear or delete the value. Backups read each value's
 * current stored form through BackUpValues, and RegFileText turns the values into file text before
 * anything reaches the disk.
 */
#include "services/RegistryBackup.h"

#include "services/RegistryFunctions.h"

namespace nx {
namespace {

enum class Removal { Clear, Delete };

// numbered: the backup goes to the next numbered file, else to a new
// autostart backup file.
bool BackUpAndRemove(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                     std::string_view shownValueName, const FoundData& found, Removal removal, bool numbered) {
  // The shown name maps back to the stored one: the "(Default)" text becomes the empty name of the
  // unnamed value.
  const std::string name = ValueNameFrom(shownValueName);
  // A key the user may only read would get a backup of a change that cannot
  // be made; a value gone since the scan is not made anew.
  auto key = registry.OpenKeyForWriting(root, keyPath);
  if (!key || !key->ValueExists(name)) return false;
  const std::optional<StoredValue> stored = key->ReadStored(name);
  if (!stored || !found(*stored)) return false;
  if (backup.on) {
    const std::string file =
        numbered ? NextBackupFileName(backup.files, backup.folder)
                 : AutostartBackupFileName(backup.files, backup.folder, RootKeyName(root), keyPath, name);
    // An empty file name, like a failed backup, returns false before the registry is touched.
    if (file.empty() || !BackUpValues(*key, backup, file, root, keyPath, {name})) return false;
  }
  if (removal == Removal::Delete) return key->DeleteValue(name);
  // A value StoredInteger reads as a number is set to 0; any other gets empty text.
  return StoredInteger(*stored) ? key->WriteInteger(name, 0) : key->WriteString(name, "");
}

}  // namespace

bool ExportValuesBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                        std::string_view keyPath, const std::vector<NamedValue>& values) {
  // All values go under one key; nullopt from RegFileText means some value would not come back
  // exactly, so no file is written.
  std::optional<std::string> text = RegFileText({{std::string(rootName), std::string(keyPath), values}}, codec);
  return text && files.WriteWholeFile(file, *text);
}

bool ExportValueBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                       std::string_view keyPath, std::string_view valueName, std::string_view data) {
  return ExportValuesBackup(files, codec, file, rootName, keyPath,
                            {{std::string(valueName), {.type = kRegText, .text = std::string(data)}}});
}

bool BackUpValues(RegistryKey& key, const RegistryBackup& backup, const std::string& file, RootKey root,
                  std::string_view keyPath, const std::vector<std::string>& names) {
  std::vector<NamedValue> values;
  for (const std::string& name : names) {
    // Every value is read before the file is written, so one unreadable name leaves no partial
    // backup.
    std::optional<StoredValue> stored = key.ReadStored(name);
    if (!stored) return false;
    values.push_back({name, std::move(*stored)});
  }
  return ExportValuesBackup(backup.files, backup.codec, file, RootKeyName(root), keyPath, values);
}

FoundData DataIs(std::string data) {
  return [data = std::move(data)](const StoredValue& value) {
    return (value.type == kRegText || value.type == kRegExpandableText) && value.text == data;
  };
}

FoundData ShownDataIs(std::string shown) {
  return [shown = std::move(shown)](const StoredValue& value) {
    if (value.type == kRegText) return value.text == shown;
    // A number matches its decimal text, so a value StoredInteger reads as 42 matches "42"; a
    // value with no number matches only kNoShownData.
    if (std::optional<std::int32_t> number = StoredInteger(value)) return std::to_string(*number) == shown;
    return shown == kNoShownData;
  };
}

bool ClearUnusedValue(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                      std::string_view shownValueName, const FoundData& found) {
  return BackUpAndRemove(registry, backup, root, keyPath, shownValueName, found, Removal::Clear, true);
}

bool DeleteAutostartValue(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                          std::string_view shownValueName, const FoundData& found) {
  return BackUpAndRemove(registry, backup, root, keyPath, shownValueName, found, Removal::Delete, false);
}

bool DeleteFoundValue(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                      std::string_view shownValueName, const FoundData& found) {
  return BackUpAndRemove(registry, backup, root, keyPath, shownValueName, found, Removal::Delete, true);
}

}  // namespace nx
