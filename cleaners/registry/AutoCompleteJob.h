#pragma once
// The service program's side of the handshake key: it runs as another
// account, so the install run, which runs as the user, records whose data
// the job is about.
#include <string_view>

#include "core/Registry.h"

namespace nx {

// The install run: the user (an empty SID means the job's own
// HKEY_CURRENT_USER), no "ACLDone" left from an earlier job, then
// "ACLServiceInstalled". False when the handshake key cannot be written.
bool MarkServiceInstalled(Registry& registry, std::string_view userName, std::string_view userSid);

// The job "DoWhat" names: "load" lists the subkey names of the user's data
// key under "Vals" (afresh), "delete" removes both subkeys of every field
// named under "KeysToDelete". Then "KeysToDelete" is emptied for the next job
// and "ACLDone" written.
void RunAutoCompleteJob(Registry& registry);

// The uninstall run: "ACLServiceInstalled", "ACLDone", the user and
// "KeysToDelete" gone, so that an interrupted job leaves nothing the next one trips over.
void MarkServiceUninstalled(Registry& registry);

}  // namespace nx
