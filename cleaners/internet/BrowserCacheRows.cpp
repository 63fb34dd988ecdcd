/*
 * Lists and empties the caches of the browser profiles found now. AppendBrowserCacheRows walks
 * each switched-on profile's cache folders, counting files and bytes. It adds a row for each
 * non-empty cache and keeps the cache folder in sources. EmptyCheckedBrowserCaches later matches
 * checked rows back to profiles by that folder before sweeping.
 */
#include "cleaners/internet/BrowserCacheRows.h"

#include "services/SettingsStore.h"

namespace nx {

std::string BrowserCacheSwitchName(const Browser& browser) {
  return std::string(browser.id) + "Cache";
}

bool BrowserCacheSwitchOn(Registry& registry, const Browser& browser) {
  auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  const std::string name = BrowserCacheSwitchName(browser);
  // No settings key, or no value, reads as on; only a stored value other than 1 turns a browser
  // off.
  return !key || !key->ValueExists(name) || key->ReadInteger(name) == 1;
}

void AppendBrowserCacheRows(SectionHost& host, InternetSectionTools& tools, CacheResults& ca) {
  for (const BrowserProfile& profile : FindBrowserProfiles(tools.files.files, tools.folders)) {
    if (!BrowserCacheSwitchOn(tools.registry, *profile.browser)) continue;
    std::uint64_t count = 0, size = 0;
    const SearchActions actions{.onFile = [&](const FileRecord& file) {
      ++count;
      size += file.size;
    }};
    for (const std::string& folder : CacheFolders(profile))
      if (tools.files.files.DirectoryExists(folder))
        SearchFolderTree(tools.files.finder, folder, skCacheFiles, actions, HostWalkControl(host));
    // A cache with no files gets no row.
    if (count == 0) continue;
    ca.captions.push_back(profile.cacheFolder);
    ca.sizes.push_back(std::to_string(size));
    // Dates and URLs stay empty for these rows, so every list keeps the same length.
    ca.dates.emplace_back();
    ca.urls.emplace_back();
    ca.browsers.push_back(profile.label);
    ca.fileCounts.push_back(std::to_string(count));
    ca.checks.push_back("0");
    ca.sources.push_back(profile.cacheFolder);
  }
}

void EmptyCheckedBrowserCaches(SectionHost& host, InternetSectionTools& tools, Sweep& sweep) {
  const ResultRows rows = host.Rows();
  std::vector<BrowserProfile> profiles;
  std::vector<size_t> emptied;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].checked || rows[i].data.empty()) continue;
    // Profiles are looked up once, only when the first checked row with data appears.
    if (profiles.empty()) profiles = FindBrowserProfiles(tools.files.files, tools.folders);
    // Only a cache of a profile found now is emptied, never a folder a row
    // merely names.
    const BrowserProfile* profile = nullptr;
    for (const BrowserProfile& p : profiles)
      if (p.cacheFolder == rows[i].data) profile = &p;
    if (!profile) continue;
    host.SetStatus(1, profile->label);
    host.ProcessMessages();
    const size_t before = sweep.Left().size();
    for (const std::string& folder : CacheFolders(*profile))
      if (tools.files.files.DirectoryExists(folder)) sweep.EmptyFolderTree(folder);
    // A cache counts as emptied only when the sweep added nothing to Left() for it; a partly
    // emptied cache keeps its row.
    if (sweep.Left().size() == before) emptied.push_back(i);
  }
  if (emptied.empty()) return;
  RemoveRows(SectionCode::CA, emptied, host.Results());
  host.ShowSection(SectionCode::CA);
}

}  // namespace nx
