#pragma once
// The Unused entries section: registry values whose data names a file or
// folder on a scanned drive that is gone, and emptying them.
#include "app/logic/SectionHost.h"
#include "cleaners/RegistrySectionTools.h"

namespace nx {

void UnusedEntryScan(SectionHost& host, RegistrySectionTools& tools);
void UnusedEntryDelete(SectionHost& host, RegistrySectionTools& tools);

// Delete (button 3) and Scan (button 4); the tools must outlive the section.
SectionOperations UnusedEntryOperations(RegistrySectionTools& tools);

}  // namespace nx
