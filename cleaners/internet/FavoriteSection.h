#pragma once
// The Favorites section: the internet shortcuts below the Favorites folder,
// whether their web sites still answer, and their deletion.
#include <functional>
#include <string>

#include "cleaners/FileSectionTools.h"
#include "core/WebStatus.h"

namespace nx {

struct FavoriteTools {
  FileSectionTools& files;
  WebStatus& web;
  // Asked at each scan; empty when the shell names no Favorites folder.
  std::function<std::string()> favoritesFolder;
  std::function<void(const std::string& url)> openInBrowser;
};

// Whether the server answers the URL with 200 or 302. A URL without
// "http://" anywhere (in any case) gets it in front, https ones included.
bool CheckDomain(WebStatus& web, std::string_view url);

void FavoriteScan(SectionHost& host, FavoriteTools& tools);
void FavoriteDelete(SectionHost& host, FavoriteTools& tools);
// "Visit Website", "Just this one" and "All": a row's state image is 2 until
// tested, then 1 when its site answered and 0 when not. "All" tests only the
// untested rows and stops between rows.
void VisitWebsite(SectionHost& host, FavoriteTools& tools);
void CheckSelectedDomain(SectionHost& host, FavoriteTools& tools);
void CheckAllDomains(SectionHost& host, FavoriteTools& tools);

// Delete (button 3), Scan (button 4) and the three row commands; the tools
// must outlive the section.
SectionOperations FavoriteOperations(FavoriteTools& tools);

}  // namespace nx
