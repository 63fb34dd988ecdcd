#pragma once
// Today's browsers in the Cache section: one row per profile's cache with
// its file count and size, and the emptying of the checked ones.
#include <cstdint>
#include <string>
#include <vector>

#include "cleaners/internet/CacheEntries.h"
#include "services/Sweep.h"

namespace nx {

// "ChromeCache", "FirefoxCache", ...: on unless the value is there and not 1,
// so a browser found is handled from the start.
bool BrowserCacheSwitchOn(Registry& registry, const Browser& browser);
std::string BrowserCacheSwitchName(const Browser& browser);

// Appends a row for each profile of a browser switched on whose cache holds
// files: its cache folder, their size, the browser, their count. Internet
// Explorer's total stays its own.
void AppendBrowserCacheRows(SectionHost& host, InternetSectionTools& tools, CacheResults& ca);

// Empties the caches of the checked browser rows in view through the sweep;
// the rows of caches emptied whole leave the lists, the others stay.
void EmptyCheckedBrowserCaches(SectionHost& host, InternetSectionTools& tools, Sweep& sweep);

}  // namespace nx
