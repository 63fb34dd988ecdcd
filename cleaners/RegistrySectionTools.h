#pragma once
// What the registry sections work with besides their host.
#include "core/FileSystem.h"
#include "core/Registry.h"
#include "sections/SectionHost.h"

namespace nx {

struct RegistrySectionTools {
  Registry& registry;
  FileSystem& files;       // the paths registry data names; backup files
  const AnsiCodec& codec;  // backup files
};

// The registry sections' delete question; true on "Yes" alone.
bool AskDeleteItems(SectionHost& host);

// The end of a registry section's scan: its rows and summary, the log lines
// with the noun and the count of findings, the stop flag cleared.
void FinishRegistryScan(SectionHost& host, SectionCode code, const std::string& noun, size_t found);

}  // namespace nx
