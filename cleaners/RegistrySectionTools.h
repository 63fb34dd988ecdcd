#pragma once
// What the registry sections work with besides their host.
#include "app/logic/SectionHost.h"
#include "core/FileSystem.h"
#include "core/Registry.h"

namespace nx {

struct RegistrySectionTools {
  Registry& registry;
  FileSystem& files;       // the paths registry data names; backup files
  const AnsiCodec& codec;  // backup files
};

// The registry sections' delete question; true on "Yes" alone.
bool AskDeleteItems(SectionHost& host);

}  // namespace nx
