#pragma once
// The Duplicate files section: files with the same name, size and last-write
// time on the scanned drives (or, with "DupsByContent", the same bytes), in
// groups of which one copy always stays.
#include "cleaners/FileSectionTools.h"

namespace nx {

void DuplicateScan(SectionHost& host, FileSectionTools& tools);
// The same scan split at its walk.
std::unique_ptr<DriveScan> DuplicateDriveScanOf(SectionHost& host, FileSectionTools& tools);
void DFDelete(SectionHost& host, FileSectionTools& tools);
SectionOperations DuplicateOperations(FileSectionTools& tools);

}  // namespace nx
