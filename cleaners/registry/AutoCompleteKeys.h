#pragma once
// Where Internet Explorer keeps its auto-complete data, and the handshake key
// through which the main program and its service program exchange a job.
#include <memory>
#include <string>
#include <string_view>

#include "core/Registry.h"

namespace nx {

inline constexpr std::string_view kAutoCompleteHandshakeKey = "\\SOFTWARE\\Orvanta\\Neatrix\\ACL";
inline constexpr std::string_view kAutoCompleteServiceName = "NeatrixACLService";
inline constexpr std::string_view kAutoCompleteServiceProgram = "NeatrixACLServ.exe";
inline constexpr std::string_view kStringDataSuffix = ":StringData";
inline constexpr std::string_view kStringIndexSuffix = ":StringIndex";

// The key of a user's data; with an empty name, the "*Default*" one (always
// under HKEY_LOCAL_MACHINE).
std::string AutoCompleteDataKey(std::string_view user);

// The key of a handshake item: "Vals", "KeysToDelete", or a subkey of them.
std::string HandshakeSubkey(std::string_view name);

// Where the user's own keys are: HKEY_CURRENT_USER for the user's process,
// "\SID" under HKEY_USERS for a service working for that user.
struct UserHive {
  RootKey root = RootKey::CurrentUser;
  std::string prefix;
};

struct OpenedDataKey {
  RootKey root = RootKey::LocalMachine;
  std::string path;
  std::unique_ptr<RegistryKey> key;  // null when no data key opened
};
// The user's data key, else the same under HKEY_LOCAL_MACHINE; "*Default*"
// under HKEY_LOCAL_MACHINE without a user name.
OpenedDataKey OpenAutoCompleteData(Registry& registry, std::string_view user, const UserHive& hive);

// Both subkeys of a field, each with its subkeys.
void DeleteAutoCompleteField(Registry& registry, const OpenedDataKey& data, std::string_view field);

}  // namespace nx
