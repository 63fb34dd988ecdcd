#pragma once
// What the file sections work with besides their host.
#include <string>
#include <vector>

#include "core/DateTimeFormat.h"
#include "core/FileFind.h"
#include "core/FileRemoval.h"
#include "core/FileSystem.h"
#include "core/TextCollation.h"
#include "sections/SectionHost.h"
#include "services/FolderSearch.h"
#include "services/Sweep.h"

namespace nx {

struct FileSectionTools {
  FileFinder& finder;
  FileRemoval& removal;
  std::string tempDir;  // the system's temporary folder, with its "\"
  // The Windows, system and profile folders, which no temporary folder may be.
  std::vector<std::string> systemFolders;
  LocaleFormats formats;
  const TextCollator& collator;
  // Snapshot files and reports.
  FileSystem& files;
  const AnsiCodec& codec;
  const Clock& clock;
  // Decides every removal; see cleaners/DeletionGuard.
  const DeletionGuard& guard;
  SweepTools Sweeping() const { return {finder, removal, guard}; }
};

// Walks the root of every drive of the scan drive list in its order, until
// the stop flag is set.
void SearchScanDrives(SectionHost& host, FileSectionTools& tools, TSearchKind kind, const SearchActions& actions);

// A byte total kept as a decimal text; 0 when it is none.
std::uint64_t StoredTotal(const std::string& total);

// The date column of a file row: the day of the last write in the user's
// short date format; empty when the time could not be packed.
std::string FileDateText(std::uint32_t lastWrite, const LocaleFormats& formats);

}  // namespace nx
