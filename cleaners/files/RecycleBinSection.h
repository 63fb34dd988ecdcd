#pragma once
// The Recycle bin section: what lies in the bins of the scanned drives, and
// emptying them all.
#include <cstdint>
#include <string>

#include "core/FileFind.h"
#include "core/FileSystem.h"
#include "core/RecycleBin.h"
#include "sections/SectionHost.h"

namespace nx {

struct RecycleBinTools {
  FileSystem& files;  // the index files
  FileFinder& finder;  // the sizes of the recycled copies
  const AnsiCodec& codec;
  RecycleBin& bin;
  std::string windowsVersion;  // WindowsVersionName of the running system
};

// Adds the drive's rows and answers the sum of their sizes.
std::uint64_t ListRecycleBin(SectionHost& host, RecycleBinTools& tools, char drive);
void RecycleBinScan(SectionHost& host, RecycleBinTools& tools);
void RecycleBinEmpty(SectionHost& host, RecycleBinTools& tools);
// Empty without the question, as the full scan does it.
void EmptyRecycleBinAndRescan(SectionHost& host, RecycleBinTools& tools);

// Empty (button 3) and Scan (button 4); the tools must outlive the section.
SectionOperations RecycleBinOperations(RecycleBinTools& tools);

}  // namespace nx
