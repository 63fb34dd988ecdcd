#pragma once
// The Disk snapshot section: the files of the scanned drives in a snapshot
// file, and two such files compared.
#include "cleaners/FileSectionTools.h"

namespace nx {

void DiskSnapCreate(SectionHost& host, FileSectionTools& tools);
void LoadDiskSnapFile1(SectionHost& host, FileSectionTools& tools);
void LoadDiskSnapFile2(SectionHost& host, FileSectionTools& tools);
void DiskSnapCompare(SectionHost& host, FileSectionTools& tools);
SectionOperations DiskSnapshotOperations(FileSectionTools& tools);

}  // namespace nx
