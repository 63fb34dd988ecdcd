#pragma once
// The Keyword section: a word the user types, looked for in the names and
// texts of the files of the scanned drives and in the registry.
#include "cleaners/FileSectionTools.h"
#include "core/CaseFolding.h"
#include "core/Registry.h"
#include "services/RegistryEditor.h"

namespace nx {

struct KeywordTools {
  FileSectionTools& file;
  Registry& registry;
  const RegistryEditor& editor;  // key backups
  const CaseFolding& folding;    // the keyword without regard to case
  size_t textReaders = 4;        // threads that search files' texts
};

void KeywordScan(SectionHost& host, KeywordTools& tools);

// Delete (button 3) and Scan (button 4); the tools must outlive the section.
SectionOperations KeywordOperations(KeywordTools& tools);

}  // namespace nx
