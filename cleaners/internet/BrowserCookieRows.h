#pragma once
// Today's browsers in the Cookies section: a row per site and profile, and
// the removal of the checked ones, database by database.
#include <cstdint>
#include <string>
#include <vector>

#include "cleaners/internet/CacheEntries.h"
#include "services/Masks.h"

namespace nx {

// Appends the rows of every profile's sites that no mask excludes; returns
// their bytes. Each database that could not be read adds a "path: why" line
// to unread.
std::uint64_t AppendBrowserCookieRows(InternetSectionTools& tools, const TMaskList& excluded, CookieResults& co,
                                      std::vector<std::string>& unread);

// Deletes the cookies of the checked browser rows in view, one transaction per
// database (after its backup when "Backup" is on), skipping sites the masks
// exclude now. Their rows leave the lists and the total; the rows of a
// database left alone stay, with a "path: why" line in left.
void DeleteCheckedBrowserCookies(SectionHost& host, InternetSectionTools& tools, const TMaskList& excluded,
                                 std::vector<std::string>& left);

}  // namespace nx
