/*
 * Reads and deletes browser cookies grouped by site, with SQL built from a per-family table
 * description. The site key is the host in lower case with leading dots trimmed. It is built in
 * SQL by SiteExpression and in C++ by SiteOfHost, so a site read in one form matches a delete in
 * the other. Reads open the database read-only; deletes run inside ChangeBrowserData's
 * transaction.
 */
#include "cleaners/internet/BrowserCookies.h"

#include "core/TextUtil.h"

namespace nx {
namespace {

// Each browser's cookie table, with its times turned into file-time ticks:
// Chromium counts microseconds from 1601, Firefox microseconds from 1970 for
// the last use, and seconds (milliseconds since 2024) for the expiry.
struct CookieTable {
  std::string_view table, host, bytes, lastUsed, expires;
};

// Each field is an SQL fragment pasted as it stands; the time fragments scale stored values to
// file-time ticks.
constexpr CookieTable kChromium{"cookies", "host_key", "length(name) + length(value) + length(encrypted_value)",
                                "max(last_access_utc) * 10", "max(expires_utc) * 10"};
constexpr CookieTable kFirefox{
    "moz_cookies", "host", "length(name) + length(value)", "max(lastAccessed) * 10 + 116444736000000000",
    "max(CASE WHEN expiry > 100000000000 THEN expiry / 1000 ELSE expiry END) * 10000000 + 116444736000000000"};

const CookieTable& TableOf(BrowserFamily family) {
  return family == BrowserFamily::Firefox ? kFirefox : kChromium;
}

std::string SiteExpression(const CookieTable& t) {
  // SQLite's ltrim with '.' strips every leading dot, matching SiteOfHost.
  return "lower(ltrim(" + std::string(t.host) + ", '.'))";
}

std::uint64_t Ticks(std::int64_t value) {
  // Null, zero or negative times become 0, meaning none.
  return value > 0 ? static_cast<std::uint64_t>(value) : 0;
}

}  // namespace

std::string SiteOfHost(std::string_view host) {
  while (host.starts_with('.')) host.remove_prefix(1);
  std::string site(host);
  for (char& c : site)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return site;
}

std::string SiteOfCookieUrl(std::string_view url) {
  if (UpperAscii(url.substr(0, 7)) != "COOKIE:") return {};
  const size_t at = url.find('@');
  if (at == std::string_view::npos) return {};
  std::string_view host = url.substr(at + 1);
  return SiteOfHost(host.substr(0, host.find('/')));
}

std::optional<std::string> CookieDatabase(FileSystem& files, const BrowserProfile& profile) {
  if (profile.browser->family == BrowserFamily::Firefox) return ProfileDatabase(files, profile, {"cookies.sqlite"});
  return ProfileDatabase(files, profile, {"Network\\Cookies", "Cookies"});
}

BrowserDataResult ReadSiteCookies(FileSystem& files, const std::string& database, BrowserFamily family,
                                  std::vector<SiteCookies>& sites) {
  std::optional<SqliteDatabase> db;
  // Changed here only means the database opened.
  if (BrowserDataResult opened = OpenBrowserData(files, database, db); opened != BrowserDataResult::Changed)
    return opened;
  const CookieTable& t = TableOf(family);
  const std::string site = SiteExpression(t);
  std::optional<SqliteStatement> query = db->Prepare(
      "SELECT " + site + " AS site, count(*), sum(" + std::string(t.bytes) + "), " + std::string(t.lastUsed) + ", " +
      std::string(t.expires) + " FROM " + std::string(t.table) + " GROUP BY site ORDER BY site");
  // A failed prepare, for example a missing table, is Unreadable unless the database reports a
  // lock.
  if (!query) return db->Outcome() == SqlOutcome::Locked ? BrowserDataResult::Held : BrowserDataResult::Unreadable;
  while (query->Step())
    sites.push_back(
        {query->Text(0), query->Number(1), query->Number(2), Ticks(query->Number(3)), Ticks(query->Number(4))});
  // Step stops both at the end and on an error, and the outcome tells them apart. A lock mid-read
  // gives Held with some sites already appended.
  switch (query->Outcome()) {
    case SqlOutcome::Done:
      return BrowserDataResult::Changed;
    case SqlOutcome::Locked:
      return BrowserDataResult::Held;
    default:
      return BrowserDataResult::Unreadable;
  }
}

BrowserDataResult DeleteSiteCookies(FileSystem& files, BrowserChange change, BrowserFamily family,
                                    const std::vector<std::string>& sites) {
  const CookieTable& t = TableOf(family);
  // The lambda captures t and sites by reference; it runs inside ChangeBrowserData before this
  // function returns.
  change.change = [&](SqliteDatabase& db) {
    std::optional<SqliteStatement> remove =
        db.Prepare("DELETE FROM " + std::string(t.table) + " WHERE " + SiteExpression(t) + " = ?");
    if (!remove) return false;
    for (const std::string& site : sites) {
      remove->Bind(1, site);
      // A DELETE yields no rows, so Step returning true or any outcome but Done fails the change.
      if (remove->Step() || remove->Outcome() != SqlOutcome::Done) return false;
      // Reset lets one prepared statement serve every site.
      remove->Reset();
    }
    return true;
  };
  return ChangeBrowserData(files, change);
}

}  // namespace nx
