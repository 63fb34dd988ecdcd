#pragma once
// The history of today's browsers: visited pages, typed addresses and search
// terms cleared from a profile's database, bookmarks kept, the space given
// back.
#include <string>

#include "cleaners/internet/BrowserData.h"

namespace nx {

// Chromium's "History", Firefox's "places.sqlite".
std::optional<std::string> HistoryDatabase(FileSystem& files, const BrowserProfile& profile);

// change.change is set here; change.vacuum is on.
BrowserDataResult ClearBrowserHistory(FileSystem& files, BrowserChange change, BrowserFamily family);

}  // namespace nx
