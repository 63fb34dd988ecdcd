#pragma once
// The cookies of today's browsers by site: read from a profile's cookie
// database, and a site's cookies deleted from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaners/internet/BrowserData.h"

namespace nx {

// "a.test" of ".A.Test" (a cookie for the site and its subdomains) and of
// "a.test": a site is its host, in lower case, without the leading dot.
std::string SiteOfHost(std::string_view host);
// The host of Internet Explorer's cookie URL "Cookie:user@host/path"; empty
// for anything else.
std::string SiteOfCookieUrl(std::string_view url);

struct SiteCookies {
  std::string site;
  std::int64_t count = 0, bytes = 0;  // bytes: names and values
  // Local file-time ticks (the browsers keep UTC; a day's edge may shift);
  // 0 for none.
  std::uint64_t lastUsed = 0, expires = 0;
};

// The profile's cookie database: Chromium's "Network\Cookies" or, in older
// versions, "Cookies"; Firefox's "cookies.sqlite".
std::optional<std::string> CookieDatabase(FileSystem& files, const BrowserProfile& profile);

// The sites with cookies in that database, in order of their names.
BrowserDataResult ReadSiteCookies(FileSystem& files, const std::string& database, BrowserFamily family,
                                  std::vector<SiteCookies>& sites);

// Every cookie of these sites goes, in one transaction.
BrowserDataResult DeleteSiteCookies(FileSystem& files, BrowserChange change, BrowserFamily family,
                                    const std::vector<std::string>& sites);

}  // namespace nx
