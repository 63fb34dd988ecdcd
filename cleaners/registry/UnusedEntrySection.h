#pragma once
// The Unused entries section: registry values whose data names a file or
// folder on a scanned drive that is gone, and emptying them.
#include "cleaners/RegistrySectionTools.h"
#include "sections/SectionHost.h"

namespace nx {

void UnusedEntryScan(SectionHost& host, RegistrySectionTools& tools);
void UnusedEntryDelete(SectionHost& host, RegistrySectionTools& tools);
// "Change...": the selected finding's value gets the path the user enters;
// the row keeps its place and is not tested again until the next scan.
void UnusedEntryChange(SectionHost& host, RegistrySectionTools& tools);

// Delete (button 3), Scan (button 4) and "Change..."; the tools must outlive
// the section.
SectionOperations UnusedEntryOperations(RegistrySectionTools& tools);

}  // namespace nx
