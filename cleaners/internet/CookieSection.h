#pragma once
// The Cookies section: Internet Explorer's cookies less those on the
// exclusion list, their deletion, and adding one to the list.
#include <string_view>

#include "cleaners/internet/CacheEntries.h"
#include "services/Masks.h"

namespace nx {

// The exclusion list, every item ended by ";", as masks: upper-cased, with
// "[" and "]" matching any one character. A last item without its ";" counts
// all the same.
TMaskList ExclusionMasks(std::string_view list);

// The cookies not excluded into the section's lists: Internet Explorer's
// (hidden when their file name or their site matches), then today's
// browsers' by site. Returns the total the cache reports for the first and
// the bytes of the others; each browser database that could not be read
// adds a "path: why" line to unread.
std::uint64_t ScanCookies(SectionHost& host, InternetSectionTools& tools, std::vector<std::string>& unread);
void CookieScan(SectionHost& host, InternetSectionTools& tools);
void CookieDelete(SectionHost& host, InternetSectionTools& tools);
// The full scan's Delete of the checked cookies, without questions; none
// while the exclusion list is unknown.
void CookieDeleteUnasked(SectionHost& host, InternetSectionTools& tools);
// "Add to exclusion list...": the selected row's site (its file name when it
// has none) joins the list,
// which is written whole; the row leaves the list, the cookie stays.
void AddToExclusionList(SectionHost& host, InternetSectionTools& tools);

// Delete (button 3), Scan (button 4) and "Add to exclusion list..."; the
// tools must outlive the section.
SectionOperations CookieOperations(InternetSectionTools& tools);

}  // namespace nx
