/*
 * Builds typed access on top of RegistryKey's integer and binary reads and writes. It also maps
 * root keys to their names and back through one shared table. A path text counts as a system place
 * when it has an exact root name followed by a key prefix compared without regard to case.
 */
#include "core/Registry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/TextUtil.h"

namespace nx {
namespace {

constexpr std::pair<RootKey, std::string_view> kRootNames[] = {
    {RootKey::ClassesRoot, "HKEY_CLASSES_ROOT"},     {RootKey::CurrentUser, "HKEY_CURRENT_USER"},
    {RootKey::LocalMachine, "HKEY_LOCAL_MACHINE"},   {RootKey::Users, "HKEY_USERS"},
    {RootKey::CurrentConfig, "HKEY_CURRENT_CONFIG"}, {RootKey::DynData, "HKEY_DYN_DATA"}};

}  // namespace

std::string RootKeyName(RootKey root) {
  for (auto [key, name] : kRootNames)
    if (key == root) return std::string(name);
  // An enum value missing from the table gives the empty name.
  return {};
}

std::optional<RootKey> RootKeyFromName(std::string_view name) {
  for (auto [key, rootName] : kRootNames)
    if (rootName == name) return key;
  return std::nullopt;
}

std::string_view TrimKeyPath(std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

std::optional<bool> ReadBool(RegistryKey& key, std::string_view name) {
  auto value = key.ReadInteger(name);
  // Missing or non-integer values give nullopt, so a caller can tell them apart from a stored
  // false.
  if (!value) return std::nullopt;
  return *value != 0;
}

bool WriteBool(RegistryKey& key, std::string_view name, bool value) {
  return key.WriteInteger(name, value ? 1 : 0);
}

std::optional<DateTime> ReadDateTime(RegistryKey& key, std::string_view name) {
  auto data = key.ReadBinary(name);
  if (!data || data->size() != 8) return std::nullopt;
  std::array<std::uint8_t, 8> bytes;
  std::copy(data->begin(), data->end(), bytes.begin());
  DateTime value = DateTimeFromBytes(bytes);
  // Years 1 to 9999, the range every date routine accepts.
  if (!std::isfinite(value) || value < -693593.0 || value >= 2958466.0) return std::nullopt;
  return value;
}

bool WriteDateTime(RegistryKey& key, std::string_view name, DateTime value) {
  auto bytes = DateTimeToBytes(value);
  return key.WriteBinary(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::optional<std::int32_t> StoredInteger(const StoredValue& value) {
  if (value.type != kRegInteger || value.bytes.size() != 4) return std::nullopt;
  std::uint32_t bits = 0;
  // The bytes are little-endian and are read from the last one down: {1,0,0,0} gives 1, and
  // {255,255,255,255} gives -1.
  for (size_t i = 4; i-- > 0;) bits = bits << 8 | value.bytes[i];
  return static_cast<std::int32_t>(bits);
}

bool IsSystemRegistryPlace(std::string_view pathText) {
  // Root names compare exactly; key names without regard to case.
  auto within = [pathText](std::string_view place) {
    // Only the prefix is upper-cased before comparing. The rest must be empty, a key separator or
    // a blank, so "...\\SYSTEMX" does not count.
    if (pathText.size() < place.size() || UpperAscii(pathText.substr(0, place.size())) != place) return false;
    const std::string_view rest = pathText.substr(place.size());
    return rest.empty() || rest.starts_with('\\') || rest.starts_with(' ');
  };
  // The starts_with tests keep the root name case-exact: "hkey_local_machine\\system" is no system
  // place, while "HKEY_LOCAL_MACHINE\\System\\Setup" is one.
  return (pathText.starts_with("HKEY_CURRENT_CONFIG") && within("HKEY_CURRENT_CONFIG")) ||
         (pathText.starts_with("HKEY_LOCAL_MACHINE\\") && within("HKEY_LOCAL_MACHINE\\SYSTEM"));
}

}  // namespace nx
