#pragma once
// The Cache section: Internet Explorer's cached files entry by entry, and the
// caches of Netscape 6.x/7.x, Netscape 4.x and Opera 6.x, which are only
// measured and emptied whole, each when its switch is on.
#include <functional>
#include <string_view>
#include <vector>

#include "cleaners/internet/CacheEntries.h"
#include "cleaners/internet/MarkedCaches.h"

namespace nx {

// "NS6xCache", "NS4xCache", "OP6xCache": on only when the value exists and
// is 1.
bool BrowserSwitchOn(Registry& registry, std::string_view name);

// The files named `name` below the roots, as CollectFiles finds them: by a
// walk of their own, or by one that other sections share.
using MarkerSearch =
    std::function<std::vector<std::string>(const std::vector<std::string>& roots, std::string_view name)>;
MarkerSearch WalkOfItsOwn(SectionHost& host, InternetSectionTools& tools);

// The cache folders of each browser in the order found, each ending in "\":
// the folder of every _CACHE_MAP_ on the Netscape 6.x/7.x drive; of every
// fat.db on a scan drive whose path holds "CACHE"; the existing
// "Cache Directory4" folder of every Opera6.ini on a scan drive. A settings
// file that cannot be read throws.
std::vector<std::string> Netscape6CacheFolders(SectionHost& host, InternetSectionTools& tools,
                                               const MarkerSearch& search);
std::vector<std::string> Netscape4CacheFolders(SectionHost& host, InternetSectionTools& tools,
                                               const MarkerSearch& search);
std::vector<std::string> Opera6CacheFolders(SectionHost& host, InternetSectionTools& tools, const MarkerSearch& search);

// The files below the folders, counted and summed.
std::uint64_t MeasureCacheFolders(SectionHost& host, InternetSectionTools& tools, MarkedCache kind,
                                  const std::vector<std::string>& folders, std::uint64_t& count);

// Internet Explorer's entries into the section's lists; returns the total the
// cache reports for them.
std::uint64_t ScanInternetExplorerCache(SectionHost& host, InternetSectionTools& tools);
void CacheScan(SectionHost& host, InternetSectionTools& tools, const MarkerSearch& search);
void CacheScan(SectionHost& host, InternetSectionTools& tools);
// Removes the checked entries, then empties the other browsers' caches that
// are switched on, checked rows or not.
void CacheDelete(SectionHost& host, InternetSectionTools& tools);
// The full scan's Delete of the checked entries, without questions.
void CacheDeleteUnasked(SectionHost& host, InternetSectionTools& tools);

// Delete (button 3) and Scan (button 4); the tools must outlive the section.
SectionOperations CacheOperations(InternetSectionTools& tools);

}  // namespace nx
