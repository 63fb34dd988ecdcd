/*
 * Builds the registry paths of the auto-complete data and of handshake items, and opens a user's
 * data key with a fallback to HKEY_LOCAL_MACHINE.
 */
#include "cleaners/registry/AutoCompleteKeys.h"

namespace nx {
namespace {

constexpr std::string_view kProvider = "\\Software\\Microsoft\\Protected Storage System Provider\\";
constexpr std::string_view kData = "\\Data\\e161255a-37c3-11d2-bcaa-00c04fd929db\\e161255a-37c3-11d2-bcaa-00c04fd929db";

}  // namespace

std::string AutoCompleteDataKey(std::string_view user) {
  // The user name sits between the provider part and the data part; an empty name puts "*Default*"
  // there.
  return std::string(kProvider) + std::string(user.empty() ? "*Default*" : user) + std::string(kData);
}

std::string HandshakeSubkey(std::string_view name) {
  return std::string(kAutoCompleteHandshakeKey) + "\\" + std::string(name);
}

OpenedDataKey OpenAutoCompleteData(Registry& registry, std::string_view user, const UserHive& hive) {
  const std::string path = AutoCompleteDataKey(user);
  // The user's hive is tried only for a named user. Otherwise, or when that key does not open, the
  // same path under HKEY_LOCAL_MACHINE is used, whose key may still be null.
  if (!user.empty()) {
    if (auto key = registry.OpenKey(hive.root, hive.prefix + path, false))
      return {hive.root, hive.prefix + path, std::move(key)};
  }
  return {RootKey::LocalMachine, path, registry.OpenKey(RootKey::LocalMachine, path, false)};
}

void DeleteAutoCompleteField(Registry& registry, const OpenedDataKey& data, std::string_view field) {
  // A field is two subkeys: field "q" removes "q:StringData" and "q:StringIndex", each with
  // everything under it.
  for (std::string_view suffix : {kStringDataSuffix, kStringIndexSuffix})
    registry.DeleteKeyTree(data.root, data.path + "\\" + std::string(field) + std::string(suffix));
}

}  // namespace nx
