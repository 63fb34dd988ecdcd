#include "services/RegistryBackup.h"

#include <cstdio>

#include "services/RegistryFunctions.h"

namespace nx {
namespace {

// As the registry editor writes text: "\" and the quote escaped, so that the
// import gives back the very same characters.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

enum class Removal { Clear, Delete };

// The five lines around the value's data as the registry editor writes it.
bool WriteBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                 std::string_view keyPath, std::string_view valueName, std::string_view data) {
  if (keyPath.ends_with('\\')) keyPath.remove_suffix(1);
  for (std::string_view part : {rootName, keyPath, valueName, data})
    if (HoldsLineBreak(part)) return false;
  std::string text = std::string(kBackupHeader) + "\r\n[" + std::string(rootName) + std::string(keyPath) + "]\r\n" +
                     (valueName.empty() ? std::string("@") : Quoted(valueName)) + "=" + std::string(data) + "\r\n\r\n";
  std::optional<std::string> bytes = codec.ToAnsiExactly(text);
  return bytes && files.WriteWholeFile(file, *bytes);
}

// numbered: the backup goes to the next numbered file, else to the value's
// autostart backup file. numbers: a REG_DWORD value is taken too, its data
// being the number in decimal; emptied, it becomes 0.
bool BackUpAndRemove(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                     std::string_view shownValueName, const FoundData& found, Removal removal, bool numbered,
                     bool numbers = false) {
  const std::string name = ValueNameFrom(shownValueName);
  // A key the user may only read would get a backup of a change that cannot
  // be made; a value gone since the scan is not made anew.
  auto key = registry.OpenKeyForWriting(root, keyPath);
  if (!key || !key->ValueExists(name)) return false;
  const std::optional<std::int32_t> integer =
      numbers && key->TypeOf(name) == ValueType::Integer ? key->ReadInteger(name) : std::nullopt;
  const bool number = integer.has_value();
  const std::optional<std::string> data = number ? std::to_string(integer.value_or(0)) : key->ReadString(name);
  if (!data || !found(*data)) return false;
  if (backup.on) {
    std::string file = numbered ? NextBackupFileName(backup.files, backup.folder)
                                : AutostartBackupFileName(backup.folder, keyPath, name);
    const bool written =
        number ? ExportNumberBackup(backup.files, backup.codec, file, RootKeyName(root), keyPath, name,
                                    static_cast<std::uint32_t>(integer.value_or(0)))
               : ExportValueBackup(backup.files, backup.codec, file, RootKeyName(root), keyPath, name, *data);
    if (!written) return false;
  }
  if (removal == Removal::Delete) return key->DeleteValue(name);
  return number ? key->WriteInteger(name, 0) : key->WriteString(name, "");
}

}  // namespace

FoundData DataIs(std::string data) {
  return [data = std::move(data)](std::string_view current) { return current == data; };
}

bool ExportValueBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                       std::string_view keyPath, std::string_view valueName, std::string_view data) {
  return WriteBackup(files, codec, file, rootName, keyPath, valueName, Quoted(data));
}

bool ExportNumberBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                        std::string_view keyPath, std::string_view valueName, std::uint32_t number) {
  char data[16];
  std::snprintf(data, sizeof data, "dword:%08x", number);
  return WriteBackup(files, codec, file, rootName, keyPath, valueName, data);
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
  return BackUpAndRemove(registry, backup, root, keyPath, shownValueName, found, Removal::Delete, true, true);
}

bool ClearFoundData(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                    std::string_view shownValueName, const FoundData& found) {
  return BackUpAndRemove(registry, backup, root, keyPath, shownValueName, found, Removal::Clear, true, true);
}

}  // namespace nx
