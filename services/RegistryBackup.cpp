#include "services/RegistryBackup.h"

#include <cstdio>

#include "services/RegistryFunctions.h"

namespace nx {
namespace {

constexpr size_t kHexLineWidth = 76;  // where the registry editor wraps its hex lists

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

// "hex(n):" and the bytes, wrapped as the registry editor wraps them; prefix
// is the start of the line the list continues.
std::string HexList(std::string_view type, const std::string& bytes, size_t prefix) {
  std::string out(type);
  size_t line = prefix + out.size();
  for (size_t i = 0; i < bytes.size(); ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(bytes[i]));
    out += pair;
    line += 2;
    if (i + 1 == bytes.size()) break;
    out += ',';
    if (++line >= kHexLineWidth) {
      out += "\\\r\n  ";
      line = 2;
    }
  }
  return out;
}

// The code page's bytes of each part with its NUL.
std::optional<std::string> AnsiParts(const std::string& text, const AnsiCodec& codec) {
  std::string bytes;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    std::optional<std::string> part = codec.ToAnsiExactly(std::string_view(text).substr(start, end - start));
    if (!part || part->find('\0') != std::string::npos) return std::nullopt;
    bytes += *part + '\0';
    start = end + 1;
  }
  return bytes;
}

std::string TypeText(std::uint32_t type) {
  if (type == kRegBinary) return "hex:";
  char text[16];
  std::snprintf(text, sizeof text, "hex(%x):", type);
  return text;
}

std::string ValueLineStart(std::string_view name) {
  return (name.empty() ? std::string("@") : Quoted(name)) + "=";
}

std::optional<std::string> ValueLine(const NamedValue& named, const AnsiCodec& codec) {
  if (HoldsLineBreak(named.name)) return std::nullopt;
  const std::string start = ValueLineStart(named.name);
  const StoredValue& value = named.value;
  if (value.type == kRegText) {
    if (HoldsLineBreak(value.text)) return std::nullopt;
    return start + Quoted(value.text);
  }
  if (std::optional<std::int32_t> number = StoredInteger(value)) {
    char data[16];
    std::snprintf(data, sizeof data, "dword:%08x", static_cast<std::uint32_t>(*number));
    return start + data;
  }
  // The name goes through the code page with the rest of the file; its
  // length there is its length here for every character it can hold.
  const size_t prefix = codec.ToAnsiExactly(start).value_or(start).size();
  if (value.type == kRegExpandableText || value.type == kRegMultiText) {
    std::optional<std::string> bytes = AnsiParts(value.text, codec);
    if (!bytes) return std::nullopt;
    // The list's own end, or the one NUL of an empty text.
    if (value.type == kRegMultiText || bytes->empty()) *bytes += '\0';
    return start + HexList(TypeText(value.type), *bytes, prefix);
  }
  return start + HexList(TypeText(value.type), std::string(value.bytes.begin(), value.bytes.end()), prefix);
}

enum class Removal { Clear, Delete };

// numbered: the backup goes to the next numbered file, else to a new
// autostart backup file.
bool BackUpAndRemove(Registry& registry, const RegistryBackup& backup, RootKey root, std::string_view keyPath,
                     std::string_view shownValueName, const FoundData& found, Removal removal, bool numbered) {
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
    if (file.empty() || !BackUpValues(*key, backup, file, root, keyPath, {name})) return false;
  }
  if (removal == Removal::Delete) return key->DeleteValue(name);
  return StoredInteger(*stored) ? key->WriteInteger(name, 0) : key->WriteString(name, "");
}

}  // namespace

std::optional<std::string> RegeditData(const StoredValue& value, const AnsiCodec& codec) {
  std::optional<std::string> line = ValueLine({"", value}, codec);
  if (line) line->erase(0, ValueLineStart("").size());
  return line;
}

bool ExportValuesBackup(FileSystem& files, const AnsiCodec& codec, const std::string& file, std::string_view rootName,
                        std::string_view keyPath, const std::vector<NamedValue>& values) {
  if (keyPath.ends_with('\\')) keyPath.remove_suffix(1);
  if (HoldsLineBreak(rootName) || HoldsLineBreak(keyPath)) return false;
  std::string text = std::string(kBackupHeader) + "\r\n[" + std::string(rootName) + std::string(keyPath) + "]\r\n";
  for (const NamedValue& value : values) {
    std::optional<std::string> line = ValueLine(value, codec);
    if (!line) return false;
    text += *line + "\r\n";
  }
  std::optional<std::string> bytes = codec.ToAnsiExactly(text + "\r\n");
  return bytes && files.WriteWholeFile(file, *bytes);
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
