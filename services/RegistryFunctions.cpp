/*
 * Implements the one-shot registry operations and the parsing of registry path texts. Each
 * operation opens its own key through Registry: read-only for queries, for writing for changes.
 * Each answers false or empty when the key does not open. SplitRegistryPath, ValueNameFrom and
 * ReadValue together let RegistryResultStillPresent check a keyword finding from its shown text
 * alone.
 */
#include "services/RegistryFunctions.h"

#include "core/TextUtil.h"
#include "core/Texts.h"

namespace nx {

std::string ShownValueName(std::string_view name) {
  return name.empty() ? Text(Str::DefaultValueName) : std::string(name);
}

std::string ValueNameFrom(std::string_view shown) {
  return shown == Text(Str::DefaultValueName) ? std::string() : std::string(shown);
}

// "HKEY_CURRENT_USER\Software\X ---> Run ---> 42" gives "HKEY_CURRENT_USER", "\Software\X" and
// "Run". With no "\", the whole text is the root name and the other parts stay empty.
RegistryPathParts SplitRegistryPath(std::string_view text) {
  RegistryPathParts parts;
  size_t slash = text.find('\\');
  parts.rootName = text.substr(0, slash);
  if (slash == std::string_view::npos) return parts;
  std::string_view rest = text.substr(slash);
  size_t arrow = rest.find(kRegistryArrow);
  parts.keyPath = rest.substr(0, arrow);
  if (arrow == std::string_view::npos) return parts;
  std::string_view afterArrow = rest.substr(arrow + kRegistryArrow.size());
  parts.shownValueName = afterArrow.substr(0, afterArrow.find(kRegistryArrow));
  return parts;
}

bool KeyExists(Registry& registry, RootKey root, std::string_view path) {
  return registry.OpenKey(root, path, false) != nullptr;
}

bool ValueExists(Registry& registry, RootKey root, std::string_view path, std::string_view name) {
  auto key = registry.OpenKey(root, path, false);
  return key && key->ValueExists(name);
}

RegistryData ReadValue(Registry& registry, RootKey root, std::string_view path, std::string_view name) {
  auto key = registry.OpenKey(root, path, false);
  if (!key) return {};
  // A missing value has no type and matches neither branch, so it reads as monostate, as does a
  // failed read.
  std::optional<ValueType> type = key->TypeOf(name);
  if (type == ValueType::Text) {
    if (auto text = key->ReadString(name)) return *text;
  } else if (type == ValueType::Integer) {
    if (auto number = key->ReadInteger(name)) return *number;
  }
  return {};
}

bool WriteTextValue(Registry& registry, RootKey root, std::string_view path, std::string_view name,
                    std::string_view value, bool create, bool overwrite) {
  auto key = create ? registry.OpenKey(root, path, true) : registry.OpenKeyForWriting(root, path);
  if (!key) return false;
  // An existing value needs overwrite, a missing one needs create; with create, the key was opened
  // so that it is made when missing.
  if (key->ValueExists(name) ? !overwrite : !create) return false;
  // %variables% in a command line mean something only in expandable text.
  if (key->TypeOf(name) == ValueType::ExpandableText) return key->WriteExpandableString(name, value);
  return key->WriteString(name, value);
}

bool DeleteValue(Registry& registry, RootKey root, std::string_view path, std::string_view name) {
  auto key = registry.OpenKeyForWriting(root, path);
  if (!key) return false;
  // A value already gone counts as deleted.
  return !key->ValueExists(name) || key->DeleteValue(name);
}

bool ClearValueData(Registry& registry, RootKey root, std::string_view path, std::string_view name) {
  auto key = registry.OpenKeyForWriting(root, path);
  if (!key) return false;
  std::optional<ValueType> type = key->TypeOf(name);
  // No type means no value, which counts as cleared.
  if (!type) return true;
  if (type == ValueType::Text) return key->WriteString(name, "");
  if (type == ValueType::Integer) return key->WriteInteger(name, 0);
  return false;
}

std::vector<std::string> ListSubkeys(Registry& registry, RootKey root, std::string_view path) {
  auto key = registry.OpenKey(root, path, false);
  return key ? key->SubkeyNames() : std::vector<std::string>();
}

std::vector<std::string> ListValueNames(Registry& registry, RootKey root, std::string_view path) {
  std::vector<std::string> names;
  if (auto key = registry.OpenKey(root, path, false))
    for (RegistryValue& value : key->Values()) names.push_back(std::move(value.name));
  return names;
}

bool RegistryResultStillPresent(Registry& registry, std::string_view resultText, int kind) {
  const RegistryPathParts parts = SplitRegistryPath(resultText);
  const std::optional<RootKey> root = RootKeyFromName(parts.rootName);
  if (!root) return false;
  // Any kind other than 1 or 2 is checked as data.
  if (kind == 1) return KeyExists(registry, *root, parts.keyPath);
  const std::string name = ValueNameFrom(parts.shownValueName);
  if (kind == 2) return ValueExists(registry, *root, parts.keyPath, name);
  const size_t valueArrow = resultText.find(kRegistryArrow);
  // The second arrow is searched from just after the first, so the data is everything after it,
  // including any further arrows.
  const size_t dataArrow =
      valueArrow == std::string_view::npos ? valueArrow : resultText.find(kRegistryArrow, valueArrow + 1);
  if (dataArrow == std::string_view::npos) return false;
  const std::string_view shown = resultText.substr(dataArrow + kRegistryArrow.size());
  const RegistryData data = ReadValue(registry, *root, parts.keyPath, name);
  if (const std::string* text = std::get_if<std::string>(&data)) return *text == shown;
  if (const std::int32_t* number = std::get_if<std::int32_t>(&data)) return std::to_string(*number) == shown;
  // Monostate, which covers expandable text and the types shown as kNoShownData, is never still
  // present.
  return false;
}

}  // namespace nx
