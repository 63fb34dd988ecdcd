#pragma once
// What the Cache and Cookies sections share: Internet Explorer's URL cache
// listed into rows, and the removal of the checked entries.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cleaners/FileSectionTools.h"
#include "cleaners/internet/BrowserProfiles.h"
#include "core/Registry.h"
#include "core/Texts.h"
#include "core/UrlCache.h"

namespace nx {

struct InternetSectionTools {
  FileSectionTools& files;
  UrlCache& cache;
  Registry& registry;  // the settings key: browser switches, exclusion list
  // Netscape 6.x/7.x caches are looked for on this drive alone.
  std::string netscape6Drive = "C:\\";
  // Where today's browsers keep their profiles.
  UserFolders folders{};
};

// A cache time (local file-time ticks) as a short date; empty for none.
std::string CacheDateText(std::uint64_t ticks, const LocaleFormats& formats);

// An entry as a new unchecked row of the Cache or Cookies lists: the local
// file, its size on disk (0 when it is gone), the last-modified date, the
// URL, Internet Explorer as the browser, no source.
template <typename Lists>
void AppendCacheRow(Lists& lists, const UrlCacheEntry& entry, InternetSectionTools& tools) {
  lists.captions.push_back(entry.localFile);
  lists.sizes.push_back(std::to_string(QueryFileSize(tools.files.finder, entry.localFile)));
  lists.dates.push_back(CacheDateText(entry.lastModified, tools.files.formats));
  lists.urls.push_back(entry.url);
  lists.browsers.push_back(Text(Str::BrowserInternetExplorer));
  lists.checks.push_back("0");
  lists.sources.emplace_back();
}

// Removes the entry of every checked row of Internet Explorer's (a row
// without data) by its URL (column 3), showing the URL in status panel 1.
// Every such row leaves the section's lists, removed or not, and the section
// is shown anew; the rows of other browsers are left to the caller. Adds the
// checked rows' "Size" column to deletedSize; returns the entries the cache
// kept.
int DeleteCheckedCacheEntries(SectionHost& host, UrlCache& cache, std::uint64_t& deletedSize);

// Delete of the two sections up to the summary: the question and the closing
// message about the items, the log lines and the status text (deleting noun,
// then status) about the noun, the removal and the total lowered.
// afterEntries runs before the message. False when the user said no.
struct CacheDeleteTexts {
  std::string noun, items, status;
  std::string questionEnd;  // after the question: what else the Delete removes
};
// What runs after the entries: it returns each "path: why" of what stayed.
using AfterCacheEntries = std::function<std::vector<std::string>()>;
bool RunCacheDelete(SectionHost& host, UrlCache& cache, const CacheDeleteTexts& texts, std::string& total,
                    const AfterCacheEntries& afterEntries);
// The full scan's removal of the checked entries: no question, and a closing
// message only when something stayed; afterEntries runs before the closing
// log line.
void DeleteCacheEntriesUnasked(SectionHost& host, UrlCache& cache, const CacheDeleteTexts& texts, std::string& total,
                               const AfterCacheEntries& afterEntries);

}  // namespace nx
