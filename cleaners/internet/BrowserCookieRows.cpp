/*
 * Fills and prunes the Cookies section for the browser profiles found now. AppendBrowserCookieRows
 * reads each profile's cookie database grouped by site and adds one row per site not excluded,
 * keeping the database path in sources. DeleteCheckedBrowserCookies groups checked rows by that
 * path and resolves each database back to a profile. It deletes the sites in one change, then
 * drops their rows and subtracts their sizes from the stored total.
 */
#include "cleaners/internet/BrowserCookieRows.h"

#include <algorithm>
#include <map>

#include "cleaners/internet/BrowserCookies.h"
#include "services/Sweep.h"

namespace nx {
namespace {

// The profile whose cookie database this is, found anew: a row only names
// its database.
const BrowserProfile* ProfileOf(FileSystem& files, const std::vector<BrowserProfile>& profiles,
                                const std::string& database) {
  // Each call looks up every profile's database again.
  for (const BrowserProfile& profile : profiles)
    if (CookieDatabase(files, profile) == database) return &profile;
  return nullptr;
}

}  // namespace

std::uint64_t AppendBrowserCookieRows(InternetSectionTools& tools, const TMaskList& excluded, CookieResults& co,
                                      std::vector<std::string>& unread) {
  FileSystem& files = tools.files.files;
  std::uint64_t total = 0;
  for (const BrowserProfile& profile : FindBrowserProfiles(files, tools.folders)) {
    const std::optional<std::string> database = CookieDatabase(files, profile);
    if (!database) continue;
    std::vector<SiteCookies> sites;
    const BrowserDataResult read = ReadSiteCookies(files, *database, profile.browser->family, sites);
    // Changed is the success value of the read as well.
    if (read != BrowserDataResult::Changed) {
      unread.push_back(FormatText(Text(Str::LeftWhereItWas), {*database, BrowserDataProblem(read, *profile.browser)}));
      continue;
    }
    for (const SiteCookies& site : sites) {
      // Rows with an empty site are skipped like excluded ones.
      if (site.site.empty() || excluded.Matches(site.site)) continue;
      co.captions.push_back(site.site);
      co.sizes.push_back(std::to_string(site.bytes));
      co.dates.push_back(CacheDateText(site.lastUsed, tools.files.formats));
      co.urls.emplace_back();
      co.expires.push_back(CacheDateText(site.expires, tools.files.formats));
      co.sites.push_back(site.site);
      co.browsers.push_back(profile.label);
      co.counts.push_back(std::to_string(site.count));
      co.checks.push_back("0");
      co.sources.push_back(*database);
      // A negative byte count adds 0 to the total.
      total += static_cast<std::uint64_t>(std::max<std::int64_t>(site.bytes, 0));
    }
  }
  return total;
}

void DeleteCheckedBrowserCookies(SectionHost& host, InternetSectionTools& tools, const TMaskList& excluded,
                                 std::vector<std::string>& left) {
  const ResultRows rows = host.Rows();
  std::map<std::string, std::vector<size_t>> byDatabase;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].checked && !rows[i].data.empty()) byDatabase[rows[i].data].push_back(i);
  if (byDatabase.empty()) return;
  const AppSettings& settings = host.Settings();
  const SweepLog log = [&host](const std::string& line) { host.WriteLog(line); };
  FileSystem& files = tools.files.files;
  const std::vector<BrowserProfile> profiles = FindBrowserProfiles(files, tools.folders);
  std::vector<size_t> removed;
  std::uint64_t deleted = 0;
  for (const auto& [database, indexes] : byDatabase) {
    std::vector<std::string> sites;
    for (size_t i : indexes)
      if (!excluded.Matches(ColumnText(rows[i], 5))) sites.push_back(ColumnText(rows[i], 5));
    const BrowserProfile* profile = ProfileOf(files, profiles, database);
    // A database no current profile owns is noted as unreadable, and its rows stay.
    if (!profile) {
      NoteLeft(left, database, Text(Str::BrowserDataUnreadable), settings, log);
      continue;
    }
    host.SetStatus(1, profile->label);
    const BrowserChange change{
        database, profile->label, settings.Backup ? settings.BackupDir : std::string(), {}, false};
    const BrowserDataResult result = DeleteSiteCookies(files, change, profile->browser->family, sites);
    host.ProcessMessages();
    if (result != BrowserDataResult::Changed) {
      NoteLeft(left, database, BrowserDataProblem(result, *profile->browser), settings, log);
      continue;
    }
    for (size_t i : indexes) {
      if (excluded.Matches(ColumnText(rows[i], 5))) continue;
      removed.push_back(i);
      // Column 1 is the row's size text, summed into deleted.
      deleted += StoredTotal(ColumnText(rows[i], 1));
    }
  }
  std::string& total = host.Results().co.totalSize;
  const std::uint64_t stored = StoredTotal(total);
  // The subtraction stops at zero: stored 500 less deleted 700 leaves "0".
  total = std::to_string(stored > deleted ? stored - deleted : 0);
  // removed is gathered database by database, so it is sorted before RemoveRows.
  std::sort(removed.begin(), removed.end());
  RemoveRows(SectionCode::CO, removed, host.Results());
  host.ShowSection(SectionCode::CO);
}

}  // namespace nx
