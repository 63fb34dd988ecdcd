#pragma once
// The Cache section's Scan split at its walk: the marker files of the other
// browsers' caches are found in a walk that other sections share.
#include <memory>

#include "cleaners/internet/CacheEntries.h"

namespace nx {

std::unique_ptr<DriveScan> CacheDriveScanOf(SectionHost& host, InternetSectionTools& tools);

}  // namespace nx
