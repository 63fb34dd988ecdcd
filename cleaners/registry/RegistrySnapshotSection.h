#pragma once
// The Registry snapshot section: the text and integer values of four roots in
// a snapshot file, and two such files compared.
#include "cleaners/FileSectionTools.h"
#include "core/Registry.h"

namespace nx {

void RegSnapCreate(SectionHost& host, FileSectionTools& tools, Registry& registry);
void RegSnapCompare(SectionHost& host, FileSectionTools& tools);
// Load file 1 (button 1), Load file 2 (2), Compare (3) and New (4).
SectionOperations RegistrySnapshotOperations(FileSectionTools& tools, Registry& registry);

}  // namespace nx
