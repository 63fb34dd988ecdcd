/*
 * Carries out, in the service program, the job the main program leaves in the handshake key under
 * HKEY_LOCAL_MACHINE. MarkServiceInstalled records the user and sets the installed flag the main
 * program waits for. RunAutoCompleteJob reads "DoWhat" and opens the user's data key, through that
 * user's hive when a SID is recorded. It then copies the key's subkey names into "Vals" or deletes
 * the fields listed under "KeysToDelete", and ends by writing "ACLDone". MarkServiceUninstalled
 * clears the recorded values and the delete list.
 */
#include "cleaners/registry/AutoCompleteJob.h"

#include "cleaners/registry/AutoCompleteKeys.h"

namespace nx {
namespace {

constexpr RootKey kMachine = RootKey::LocalMachine;

// "Vals" is wiped before it is made again, so it holds only this load's names. When no data key
// opened it stays there but empty. Each name becomes a subkey of its own, not a value.
void LoadFields(Registry& registry, const OpenedDataKey& data) {
  const std::string vals = HandshakeSubkey("Vals");
  registry.DeleteKeyTree(kMachine, vals);
  registry.OpenKey(kMachine, vals, true);
  if (!data.key) return;
  for (const std::string& name : data.key->SubkeyNames()) registry.OpenKey(kMachine, vals + "\\" + name, true);
}

void DeleteFields(Registry& registry, const OpenedDataKey& data) {
  // Opened without creating, so a job with no delete list does nothing here.
  auto keys = registry.OpenKey(kMachine, HandshakeSubkey("KeysToDelete"), false);
  if (!keys) return;
  for (const std::string& field : keys->SubkeyNames()) DeleteAutoCompleteField(registry, data, field);
}

}  // namespace

bool MarkServiceInstalled(Registry& registry, std::string_view userName, std::string_view userSid) {
  auto handshake = registry.OpenKey(kMachine, kAutoCompleteHandshakeKey, true);
  if (!handshake) return false;
  // Removed before "ACLServiceInstalled" is written, so the main program's later wait for
  // "ACLDone" cannot end on an earlier job's flag.
  handshake->DeleteValue("ACLDone");
  // Stops at the first write that fails; the values after it are not written.
  return handshake->WriteString("UserName", userName) && handshake->WriteString("UserSid", userSid) &&
         handshake->WriteString("ACLServiceInstalled", "1");
}

void RunAutoCompleteJob(Registry& registry) {
  auto handshake = registry.OpenKey(kMachine, kAutoCompleteHandshakeKey, true);
  if (!handshake) return;
  const std::string job = handshake->ReadString("DoWhat").value_or("");
  const std::string sid = handshake->ReadString("UserSid").value_or("");
  // With a SID, the user's keys are read under HKEY_USERS at "\SID". An empty SID keeps the
  // default hive, HKEY_CURRENT_USER of the account the job runs as.
  const UserHive hive = sid.empty() ? UserHive{} : UserHive{RootKey::Users, "\\" + sid};
  const OpenedDataKey data = OpenAutoCompleteData(registry, handshake->ReadString("UserName").value_or(""), hive);
  // Any other "DoWhat" text does neither job, but the delete list is still cleared and "ACLDone"
  // still written.
  if (job == "load") LoadFields(registry, data);
  if (job == "delete") DeleteFields(registry, data);
  registry.DeleteKeyTree(kMachine, HandshakeSubkey("KeysToDelete"));
  handshake->WriteString("ACLDone", "1");
}

void MarkServiceUninstalled(Registry& registry) {
  auto handshake = registry.OpenKey(kMachine, kAutoCompleteHandshakeKey, false);
  if (!handshake) return;
  for (const char* name : {"ACLServiceInstalled", "ACLDone", "UserName", "UserSid"}) handshake->DeleteValue(name);
  registry.DeleteKeyTree(kMachine, HandshakeSubkey("KeysToDelete"));
}

}  // namespace nx
